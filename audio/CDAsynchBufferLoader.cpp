// The background buffer loader: decoding on its thread, table changes on the main run loop.
#include "audio/CDAsynchBufferLoader.h"

#include <cstdlib>
#include <thread>

#include "audio/CDBufferLoadRequest.h"
#include "audio/CDConfig.h"
#include "audio/CDOpenALSupport.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDUtilities.h"
#include "engine/base/CCArray.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/Threads.h"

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
  items_.clear();
  const unsigned total = _loadRequests ? _loadRequests->count() : 0;
  for (unsigned i = 0; i < total; ++i) {
    // An element that is no request still takes its step of the progress.
    auto* request = dynamic_cast<CDBufferLoadRequest*>(_loadRequests->objectAtIndex(i));
    items_.push_back(request ? Item{request->soundId(), request->filePath()} : Item{-1, std::string()});
  }
  return true;
}

void CDAsynchBufferLoader::main() {
  if (!_soundEngine) return;
  const float step = items_.empty() ? 0.0f : 1.0f / static_cast<float>(items_.size());
  for (const Item& item : items_) {
    const std::string path = item.soundId < 0 ? std::string() : CDUtilities::fullPathFromRelativePath(item.filePath);
    ALsizei size = 0;
    ALenum format = 0;
    ALsizei freq = 0;
    void* data = path.empty() ? nullptr : cdReadOpenAlPcmData(path, &size, &format, &freq);
    const bool upload = !path.empty();
    const int soundId = item.soundId;
    host::RunLoop::main().post([this, upload, soundId, data, format, size, freq, step] {
      // A file that did not decode marks its buffer failed, as a synchronous load does.
      if (upload) _soundEngine->loadBufferFromData(soundId, data, format, size, freq);
      std::free(data);
      _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress() + step);
    });
  }
}

void CDAsynchBufferLoader::start(CDAsynchBufferLoader* loader) {
  auto load = [loader] {
    loader->main();
    host::RunLoop::main().post([loader] {
      if (loader->_soundEngine) loader->_soundEngine->setAsynchLoadProgress(1.0f);
      host::NotificationCenter::defaultCenter().post(kCDN_AsynchLoadComplete);
      loader->release();
    });
  };
  // Without a thread the files are decoded here; each buffer still arrives through the main loop.
  if (!host::startDetachedThread("the sound files' asynchronous loader",
                                 "the sound files are decoded on the main thread", load))
    load();
}

}  // namespace Chime
