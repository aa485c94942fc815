// A load request keeps its own copy of the path.
#include "audio/CDBufferLoadRequest.h"

namespace Chime {

bool CDBufferLoadRequest::init(int theSoundId, const std::string& theFilePath) {
  soundId_ = theSoundId;
  filePath_ = theFilePath;
  return true;
}

}  // namespace Chime
