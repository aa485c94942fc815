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

// Logs, once per file, that a sound asked for by name (resolved to fullPath) is missing or
// cannot be decoded: such a sound otherwise plays as silence with nothing said.
void cdLogUnplayableFile(const std::string& name, const std::string& fullPath);

}  // namespace Chime
