// The fixed points the treatment scene draws a visit's body problems from, as fractions of the
// visible size (before the problem layer is lowered): one pool for each kind of problem. Each call
// gives a fresh copy, which a visit empties as it draws.
#pragma once

#include <vector>

#include "engine/base/CCGeometry.h"

namespace ProblemPools {

using Pool = std::vector<canvas::CCPoint>;

// Pool A, the splinters; dog 3 has a point of its own in place of the first.
Pool splinters(bool dog3);
// Pool B, the pieces of glass.
Pool glass();
// Pools C and D, the hidden sore spots and the flea spots (two copies of one list); dog 3 has a
// point of its own in place of the last.
Pool spots(bool dog3);
// Pool E, the rash spots.
Pool rash();

}  // namespace ProblemPools
