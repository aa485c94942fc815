// Small numeric helpers shared by the engine.
#pragma once

namespace canvas {

// The smallest power of two >= value (1 for 1, 64 for 33); 0 gives 0.
unsigned int ccNextPowerOfTwo(unsigned int value);

}  // namespace canvas
