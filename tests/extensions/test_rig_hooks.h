// What the test stand-ins for the engine glue of the skeletal-animation runtime record
// (test_rig_hooks.cpp), so the runtime can be tested without GL: files are read from disk as they
// are, and a page "texture" only has a size.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "extensions/rig/RigAtlas.h"
#include "extensions/rig/RigExtension.h"

namespace rigtest {

// Page sizes by image path; a path not listed is 256 x 256, one mapped to 0 x 0 fails to load.
inline std::map<std::string, std::pair<int, int>>& pageSizes() {
  static std::map<std::string, std::pair<int, int>> sizes;
  return sizes;
}
inline std::vector<std::string>& createdTextures() {
  static std::vector<std::string> paths;
  return paths;
}
inline int& liveTextures() {
  static int count = 0;
  return count;
}

}  // namespace rigtest
