// Loads a list of sounds into the sound engine without blocking the main thread: the files are
// decoded on a thread of the loader's own, and each decoded file is handed to the main run loop,
// where the engine's buffer table takes it and the load progress advances one step. The engine's
// table and OpenAL calls thus stay on the main thread. kCDN_AsynchLoadComplete is posted there
// once the last file is in.
#pragma once

#include <string>
#include <vector>

#include "engine/base/CCObject.h"

namespace canvas {
class CCArray;
}

namespace Chime {

class CDSoundEngine;

class CDAsynchBufferLoader : public canvas::CCObject {
 public:
  CDAsynchBufferLoader() = default;
  // Releases the requests and the engine.
  ~CDAsynchBufferLoader() override;
  // Main thread. Retains both and copies each request's sound id and path for the loader's thread.
  bool init(canvas::CCArray* loadRequests, CDSoundEngine* theSoundEngine);
  // Decodes every request in order; runs on the loader's thread and touches no engine object.
  void main();

  // Runs main() on a new thread and takes the caller's reference; the loader is released on
  // the main thread after the last hand-over, since reference counts belong to the main thread.
  static void start(CDAsynchBufferLoader* loader);

 private:
  struct Item {
    int soundId;
    std::string filePath;
  };

  canvas::CCArray* _loadRequests = nullptr;
  CDSoundEngine* _soundEngine = nullptr;
  std::vector<Item> items_;  // written by init before the thread starts, then only read there
};

}  // namespace Chime
