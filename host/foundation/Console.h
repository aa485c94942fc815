// The two text outputs the framework writes to: standard output (its plain prints) and the
// system log. Both go through host::logWrite, one line per call, so tests can read them; a line
// may be a diagnostic, which only the verbose log shows.
#pragma once

#include <string_view>

#include "host/foundation/Log.h"

namespace host {

// Writes line and a newline as a plain print on standard output.
void consolePrint(std::string_view line, LogLevel level = LogLevel::Info);
// Writes line and a newline to the system log.
void systemLog(std::string_view line, LogLevel level = LogLevel::Info);

}  // namespace host
