// The start-up figure: the program itself (`pawclinic --headless --frames=1`) started again and
// again, timed from just before the spawn to its exit after drawing the title scene's first
// frame. That is an upper bound of the time to the first frame: it includes drawing that frame
// and the program's tear-down and exit. Also its CPU time and its peak resident memory.
#pragma once

#include "support/BenchOptions.h"

namespace bench {

// Prints the figures for each device; false when the program could not be run.
bool runStartupBench(const BenchOptions& options);

}  // namespace bench
