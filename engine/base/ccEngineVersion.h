// The engine's version text, stored by the configuration under "canvas.version".
#pragma once

namespace canvas {

const char* ccEngineVersion();

}  // namespace canvas
