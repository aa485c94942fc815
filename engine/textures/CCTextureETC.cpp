// ETC files are refused.
#include "engine/textures/CCTextureETC.h"

namespace canvas {

bool CCTextureETC::initWithFile(const char*) { return false; }

}  // namespace canvas
