// Resolves sound names against the app bundle (host::Bundle).
#include "audio/CDUtilities.h"

#include <sys/stat.h>

#include "engine/base/CCLogOnce.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Printable.h"

namespace Chime {

// A path starting with '/' comes back as is. Otherwise the text after the last slash is the
// resource name and the text before it is the directory, so "sounds/bark.wav" is looked up as
// "bark.wav" in "sounds", and "bark.wav" is looked up with an empty directory.
std::string CDUtilities::fullPathFromRelativePath(const std::string& relPath) {
  if (!relPath.empty() && relPath[0] == '/') return relPath;
  const size_t slash = relPath.find_last_of('/');
  const std::string name = slash == std::string::npos ? relPath : relPath.substr(slash + 1);
  const std::string directory = slash == std::string::npos ? "" : relPath.substr(0, slash);
  const std::string found = host::Bundle::pathForResource(name, directory);
  return found.empty() ? relPath : found;
}

void cdLogUnplayableFile(const std::string& name, const std::string& fullPath) {
  struct stat st {};
  // stat picks the message. An empty path or a failed stat reports the sound as missing by its
  // name, and a file that exists is reported as unreadable by its path. Both branches use the same
  // key built from fullPath.
  if (fullPath.empty() || stat(fullPath.c_str(), &st) != 0)
    canvas::CCLogOnce("sound:" + fullPath, "Chime: no sound file \"%s\"", host::printable(name).c_str());
  else
    canvas::CCLogOnce("sound:" + fullPath, "Chime: the sound file \"%s\" cannot be read",
                      host::printable(fullPath).c_str());
}

}  // namespace Chime
