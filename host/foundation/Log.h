// Where every log line of the system goes: standard output, unless a capture is installed
// (tests read what was logged through one). A line is either for everyone (Info: the start,
// saves, warnings, errors) or a diagnostic (Debug), which standard output shows only when the
// log is verbose: --verbose, or PAWCLINIC_VERBOSE set to anything but "0". A capture receives
// the lines of every level. Standard output is written as StandardStreams writes it: a reader
// that is gone stops the log, never the program. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

enum class LogLevel { Debug, Info };

// Writes text as it is (callers add their own newline), at the Info level.
void logWrite(std::string_view text);
// Writes text at the given level.
void logWrite(LogLevel level, std::string_view text);

// Whether debug lines reach standard output. Until set, PAWCLINIC_VERBOSE decides.
void setLogVerbose(bool verbose);
bool logVerbose();

// Installs a capture that receives every written text, of every level, instead of standard
// output; pass an empty function to restore standard output. Returns the previous capture.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

}  // namespace host
