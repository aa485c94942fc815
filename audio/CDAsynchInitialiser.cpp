// The asynchronous initialiser of the audio manager.
#include "audio/CDAsynchInitialiser.h"

#include <AL/alc.h>

#include <thread>

#include "audio/CDAudioManager.h"
#include "host/audio/SoundLibraries.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/Threads.h"

namespace Chime {

void CDAsynchInitialiser::main() {
  ALCdevice* device = alcOpenDevice(nullptr);  // null: the engine's set-up tries again and fails there
  host::RunLoop::main().post([device] { CDAudioManager::_finishAsynchronousInit(device); });
}

void CDAsynchInitialiser::start() {
  host::quietSoundLibraries();  // on this thread: it may set the environment the device's thread reads
  // Without a thread the device is opened here; its result still reaches the manager through the
  // main loop, as the thread's would.
  if (!host::startDetachedThread("the audio manager's asynchronous start",
                                 "the sound device is opened on the main thread",
                                 [] { CDAsynchInitialiser().main(); }))
    CDAsynchInitialiser().main();
}

}  // namespace Chime
