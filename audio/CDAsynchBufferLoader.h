// Loads a list of sounds into the sound engine on a thread of its own, advancing the engine's
// load progress one step per file, and posts kCDN_AsynchLoadComplete from that thread at the end.
#pragma once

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
  // Retains both.
  bool init(canvas::CCArray* loadRequests, CDSoundEngine* theSoundEngine);
  // Loads every request in order; runs on the loader's thread.
  void main();

  // Runs main() on a new thread and takes the caller's reference; the loader is released on
  // the main thread afterwards, since reference counts belong to the main thread.
  static void start(CDAsynchBufferLoader* loader);

 private:
  canvas::CCArray* _loadRequests = nullptr;
  CDSoundEngine* _soundEngine = nullptr;
};

}  // namespace Chime
