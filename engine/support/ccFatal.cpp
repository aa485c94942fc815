// Fatal assertions: logged through the host log, then abort.
#include "engine/support/ccFatal.h"

#include <cstdlib>
#include <string>

#include "host/foundation/Log.h"

namespace canvas {

void ccFatal(const char* function, const char* text) {
  host::logWrite(std::string("Assertion failed: ") + text + ", function " + function + "\n");
  std::abort();
}

}  // namespace canvas
