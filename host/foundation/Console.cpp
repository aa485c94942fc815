// Console and system-log lines through the host log.
#include "host/foundation/Console.h"

#include <string>

#include "host/foundation/Log.h"

namespace host {

void consolePrint(std::string_view line) {
  std::string text(line);
  text += '\n';
  logWrite(text);
}

void systemLog(std::string_view line) { consolePrint(line); }

}  // namespace host
