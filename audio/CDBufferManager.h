// Maps file paths, exactly as given, to sound ids of the sound engine, loading a file into a free
// buffer the first time it is asked for. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/CCObject.h"

namespace Chime {

class CDSoundEngine;

class CDBufferManager : public canvas::CCObject {
 public:
  CDBufferManager() = default;
  bool initWithEngine(CDSoundEngine* theSoundEngine);

  // The path's sound id; with create, a first request loads the file. -1 when there is no buffer.
  int bufferForFile(const std::string& filePath, bool create);
  // Unloads the path's buffer and keeps its id for reuse.
  void releaseBufferForFile(const std::string& filePath);

 private:
  std::unordered_map<std::string, int> loadedBuffers;
  std::vector<int> freedBuffers;  // used as a stack
  CDSoundEngine* soundEngine = nullptr;  // not retained
  int nextBufferId = 0;
};

}  // namespace Chime
