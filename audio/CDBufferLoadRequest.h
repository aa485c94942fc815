// One file to load into one sound id during an asynchronous load.
#pragma once

#include <string>

#include "engine/base/CCObject.h"

namespace Chime {

class CDBufferLoadRequest : public canvas::CCObject {
 public:
  CDBufferLoadRequest() = default;
  bool init(int theSoundId, const std::string& theFilePath);
  const std::string& filePath() const { return filePath_; }
  int soundId() const { return soundId_; }

 private:
  std::string filePath_;
  int soundId_ = 0;
};

}  // namespace Chime
