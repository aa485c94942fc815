// The longest a test waits for what it checks (a program's exit, a log line, an answer from a
// server or a thread, a window's event) before it calls it a hang. It guards against a hang only
// and measures no speed: on a loaded machine the sanitizer build runs many times slower than on a
// quiet one. It stays well under CTest's per-test limit, so that a hung wait fails with its own
// message and the test still cleans up after itself.
#pragma once

#include <chrono>

namespace testsupport {

constexpr std::chrono::seconds kHangLimit{90};

}  // namespace testsupport
