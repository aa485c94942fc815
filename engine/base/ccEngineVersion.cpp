// The engine's version text.
#include "engine/base/ccEngineVersion.h"

namespace canvas {

const char* ccEngineVersion() { return "canvas 1.0"; }

}  // namespace canvas
