// Buffer manager: path -> sound id, with freed ids reused last-in first-out.
#include "audio/CDBufferManager.h"

#include "audio/CDSoundEngine.h"

namespace Chime {

bool CDBufferManager::initWithEngine(CDSoundEngine* theSoundEngine) {
  soundEngine = theSoundEngine;
  // Reinitialising forgets every mapping and freed id but unloads nothing from the engine.
  loadedBuffers.clear();
  loadedBuffers.reserve(64);
  freedBuffers.clear();
  nextBufferId = 0;
  return true;
}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create) {
  auto it = loadedBuffers.find(filePath);
  if (it != loadedBuffers.end()) return it->second;
  // A miss without create, or with no engine, answers -1 and takes no id.
  if (!create || !soundEngine) return -1;
  int soundId;
  // The most recently freed id is reused first; fresh ids count up from 0.
  if (!freedBuffers.empty()) {
    soundId = freedBuffers.back();
    freedBuffers.pop_back();
  } else {
    soundId = nextBufferId++;
  }
  if (soundEngine->loadBuffer(soundId, filePath)) {
    loadedBuffers[filePath] = soundId;
    return soundId;
  }
  // A failed load puts its id back on the free stack, so the next request tries that same id
  // again.
  freedBuffers.push_back(soundId);
  return -1;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath) {
  const int soundId = bufferForFile(filePath, false);
  if (soundId == -1) return;
  soundEngine->unloadBuffer(soundId);
  loadedBuffers.erase(filePath);
  freedBuffers.push_back(soundId);
}

}  // namespace Chime
