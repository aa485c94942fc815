// The asynchronous initialiser of the audio manager.
#include "audio/CDAsynchInitialiser.h"

#include <thread>

#include "audio/CDAudioManager.h"

namespace Chime {

void CDAsynchInitialiser::main() { CDAudioManager::sharedManager(); }

void CDAsynchInitialiser::start() {
  std::thread([] { CDAsynchInitialiser().main(); }).detach();
}

}  // namespace Chime
