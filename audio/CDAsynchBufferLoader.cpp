// The background buffer loader. It touches the engine only through loadBuffer (serialised by the
// engine's load lock) and the progress value.
#include "audio/CDAsynchBufferLoader.h"

#include <thread>

#include "audio/CDBufferLoadRequest.h"
#include "audio/CDConfig.h"
#include "host/foundation/NotificationCenter.h"
#include "audio/CDSoundEngine.h"
#include "engine/base/CCArray.h"
#include "host/foundation/RunLoop.h"

namespace Chime {

CDAsynchBufferLoader::~CDAsynchBufferLoader() {
  if (_loadRequests) _loadRequests->release();
  if (_soundEngine) _soundEngine->release();
}

bool CDAsynchBufferLoader::init(canvas::CCArray* loadRequests, CDSoundEngine* theSoundEngine) {
  _loadRequests = loadRequests;
  if (_loadRequests) _loadRequests->retain();
  _soundEngine = theSoundEngine;
  if (_soundEngine) _soundEngine->retain();
  return true;
}

void CDAsynchBufferLoader::main() {
  if (!_soundEngine) return;
  _soundEngine->setAsynchLoadProgress(0.0f);
  const unsigned total = _loadRequests ? _loadRequests->count() : 0;
  if (total > 0) {
    const float step = 1.0f / static_cast<float>(total);
    for (unsigned i = 0; i < total; ++i) {
      auto* request = dynamic_cast<CDBufferLoadRequest*>(_loadRequests->objectAtIndex(i));
      if (request) _soundEngine->loadBuffer(request->soundId(), request->filePath());
      _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress() + step);
    }
  }
  _soundEngine->setAsynchLoadProgress(1.0f);
  host::NotificationCenter::defaultCenter().post(kCDN_AsynchLoadComplete);
}

void CDAsynchBufferLoader::start(CDAsynchBufferLoader* loader) {
  std::thread([loader] {
    loader->main();
    host::RunLoop::main().post([loader] { loader->release(); });
  }).detach();
}

}  // namespace Chime
