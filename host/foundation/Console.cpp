// Console and system-log lines through the host log.
#include "host/foundation/Console.h"

#include <string>

namespace host {

void consolePrint(std::string_view line, LogLevel level) {
  std::string text(line);
  text += '\n';
  logWrite(level, text);
}

void systemLog(std::string_view line, LogLevel level) { consolePrint(line, level); }

}  // namespace host
