// The sprite figures: for each surface, the empty scene's frame time, then each mode (batch,
// plain, nearest) at each count, with the frame time and the engine's phases per frame.
#pragma once

#include "support/BenchOptions.h"

namespace bench {

// Prints the figures; false when no surface could be made.
bool runSpriteBench(const BenchOptions& options);

}  // namespace bench
