// The treatment-scene figures: for each device and surface, the empty scene's frame time, then
// the treatment scene of one dog with its problems, while the opening problem waits ("opening")
// and once the tool tray is in ("tray"): frame time, the engine's CPU per frame with its update
// and visit, the present, the whole process's CPU and the draws per frame.
#pragma once

#include "support/BenchOptions.h"

namespace bench {

// Prints the figures; false when no surface could be made.
bool runTreatmentBench(const BenchOptions& options);

}  // namespace bench
