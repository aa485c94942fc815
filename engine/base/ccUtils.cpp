// Numeric helpers.
#include "engine/base/ccUtils.h"

namespace canvas {

unsigned int ccNextPowerOfTwo(unsigned int value) {
  // Example: 33 gives x = 32; the shifts copy the top bit into every lower bit, giving 63, and
  // adding 1 gives 64. A power of two stays the same (64 → 63 → 64). For 0, x wraps to all ones
  // and the sum wraps to 0, as it does for any value above 2^31.
  unsigned int x = value - 1;
  x |= x >> 1;
  x |= x >> 2;
  x |= x >> 4;
  x |= x >> 8;
  x |= x >> 16;
  return x + 1;
}

}  // namespace canvas
