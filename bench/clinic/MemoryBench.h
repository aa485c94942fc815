// The memory figures: resident memory after a whole visit's assets are loaded, read from
// /proc/self/status in a fresh process for each device (the run starts itself again with
// --memory-here). In that process: the stage alone ("baseline"); after the scenes of a visit have
// run, the title, the dog selection with all eight dogs standing, the treatment scene of the
// picked dog with its tray in and the ear close-up pushed over it ("visit_scenes"); then after
// every sprite sheet and image of the device's resource folder, every skeleton of the bundle and
// every sound preloaded ("all_assets": more than one visit can use, so an upper bound). And the
// program itself playing the stored whole visit (tests/app/visits) on the 320 x 480 phone it was
// recorded on: its peak resident memory ("program_whole_visit").
#pragma once

#include "support/BenchOptions.h"

namespace bench {

// Runs the program's whole visit, then starts this program again for each device and passes its
// figures on; false when a run fails.
bool runMemoryBench(const BenchOptions& options, const char* self);
// The measurement in this process, for the first of the devices.
bool measureMemoryHere(const BenchOptions& options);

}  // namespace bench
