// Path help for the audio engine: relative sound names are looked up in the app bundle.
#pragma once

#include <string>

namespace Chime {

class CDUtilities {
 public:
  // An absolute path comes back unchanged; otherwise the bundle resource of that relative path,
  // or the path unchanged when the bundle has none.
  static std::string fullPathFromRelativePath(const std::string& relPath);
};

}  // namespace Chime
