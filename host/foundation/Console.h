// The two text outputs the framework writes to: standard output (its plain prints) and the
// system log. Both go through host::logWrite, one line per call, so tests can read them.
#pragma once

#include <string_view>

namespace host {

// Writes line and a newline as a plain print on standard output.
void consolePrint(std::string_view line);
// Writes line and a newline to the system log.
void systemLog(std::string_view line);

}  // namespace host
