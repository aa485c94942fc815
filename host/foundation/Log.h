// Where every log line of the system goes: standard output, unless a capture is installed
// (tests read what was logged through one). Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

// Writes text as it is (callers add their own newline).
void logWrite(std::string_view text);

// Installs a capture that receives every written text instead of standard output;
// pass an empty function to restore standard output. Returns the previous capture.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

}  // namespace host
