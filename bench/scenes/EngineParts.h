// Scenes for the engine-part benchmarks: actions on many nodes, firework emitters, labels and
// the bundle's dogs. Each builder answers an autoreleased node (null on failure) that the caller
// adds to a running scene; the loops that time them are in pawclinic_bench_engine.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/CCNode.h"

namespace canvas {
class CCLabelBMFont;
}

namespace bench {

// count sprites, each repeating forever a sequence of an eased move, a rotation and a fade.
canvas::CCNode* makeActionNodes(int count);
// count firework emitters of particles particles each, spread over width x height.
canvas::CCNode* makeFireworks(int count, unsigned int particles, float width, float height);
// Writes a bitmap font of the printable ASCII characters (8 x 12 cells) into folder; answers the
// .fnt path, empty on failure.
std::string writeBenchFont(const std::string& folder);
// count dogs of the bundle's treatment skeletons playing "Blinking" in a loop; needs the bundle as
// the main bundle and the asset key set. The nodes are the children of the answer.
canvas::CCNode* makeDogs(int count, float width, float height);

}  // namespace bench
