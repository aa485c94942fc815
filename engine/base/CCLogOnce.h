// A log line said once per subject for the whole run: a missing picture or sound asked for at
// every frame or every tap is named the first time only. Safe to call from any thread.
#pragma once

#include <string>

namespace canvas {

// Logs the formatted message through CCLog the first time subject is given; later calls with
// the same subject write nothing. Answers whether the line was written.
bool CCLogOnce(const std::string& subject, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace canvas
