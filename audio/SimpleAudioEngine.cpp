// The engine-side facade: each operation forwards through a small function of its own to the
// shared runtime::SimpleAudioEngine. A null path is treated as a file that cannot be loaded.
#include "audio/SimpleAudioEngine.h"

#include <mutex>
#include <string>
#include <typeinfo>

#include "audio/CDConfig.h"
#include "audio/runtime/SimpleAudioEngine.h"
#include "engine/platform/CCFileUtils.h"

namespace Chime {

namespace {

runtime::SimpleAudioEngine* inner() { return runtime::SimpleAudioEngine::sharedEngine(); }

std::string fullPath(const char* path) {
  return canvas::CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

void static_playBackgroundMusic(const char* path, bool loop) {
  inner()->playBackgroundMusic(fullPath(path), loop);
}
void static_stopBackgroundMusic() { inner()->stopBackgroundMusic(); }
void static_pauseBackgroundMusic() { inner()->pauseBackgroundMusic(); }
void static_resumeBackgroundMusic() { inner()->resumeBackgroundMusic(); }
bool static_isBackgroundMusicPlaying() { return inner()->isBackgroundMusicPlaying(); }
void static_setBackgroundMusicVolume(float volume) {
  if (!(volume < 1.0f)) volume = 1.0f;  // "not below 1", so NaN becomes 1 as well
  if (volume < 0.0f) volume = 0.0f;
  inner()->setBackgroundMusicVolume(volume);
}
unsigned int static_playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
  return inner()->playEffect(path, loop, pitch, pan, gain);
}
void static_stopEffect(unsigned int soundId) { inner()->stopEffect(soundId); }
void static_preloadEffect(const char* path) { inner()->preloadEffect(fullPath(path)); }
void static_pauseAllEffects() { inner()->pauseAllEffects(); }
void static_resumeAllEffects() { inner()->resumeAllEffects(); }
void static_stopAllEffects() { inner()->stopAllEffects(); }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  static std::once_flag once;
  static SimpleAudioEngine* engine = nullptr;  // never destroyed
  std::call_once(once, [] { engine = new SimpleAudioEngine(); });
  return engine;
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
  if (path) static_playBackgroundMusic(path, loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool /*releaseData*/) { static_stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { static_pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { static_resumeBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return static_isBackgroundMusicPlaying(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { static_setBackgroundMusicVolume(volume); }

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
  if (!path) return CD_SOUND_NOT_PLAYED;
  return static_playEffect(path, loop, pitch, pan, gain);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { static_stopEffect(soundId); }

void SimpleAudioEngine::preloadEffect(const char* path) {
  if (path) static_preloadEffect(path);
}

void SimpleAudioEngine::pauseAllEffects() { static_pauseAllEffects(); }
void SimpleAudioEngine::resumeAllEffects() { static_resumeAllEffects(); }
void SimpleAudioEngine::stopAllEffects() { static_stopAllEffects(); }

uint32_t SimpleAudioEngine::getClassTypeInfo() { return cdTypeNameHash(typeid(SimpleAudioEngine).name()); }

}  // namespace Chime
