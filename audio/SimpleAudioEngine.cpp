// The engine-side facade: each operation forwards through a small function of its own to the
// shared runtime::SimpleAudioEngine. A null path is treated as a file that cannot be loaded.
#include "audio/SimpleAudioEngine.h"

#include <mutex>
#include <string>
#include <typeinfo>

#include "audio/CDConfig.h"
#include "audio/SimpleAudioEngineListener.h"
#include "audio/runtime/SimpleAudioEngine.h"
#include "engine/platform/CCFileUtils.h"

namespace Chime {

namespace {

// Every forwarder goes through here, so the first facade call that reaches audio creates and
// initialises the runtime engine and, with it, the audio manager.
runtime::SimpleAudioEngine* inner() { return runtime::SimpleAudioEngine::sharedEngine(); }

// Music and effect preloading resolve their names through the file utilities. playEffect does not,
// and passes its name on as given.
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
  // Worked cases: 1.5 and NaN become 1, then -0.2 becomes 0, and 0.4 passes through both checks
  // unchanged.
  if (!(volume < 1.0f)) volume = 1.0f;  // "not below 1", so NaN becomes 1 as well
  if (volume < 0.0f) volume = 0.0f;
  inner()->setBackgroundMusicVolume(volume);
}
// The path goes on unresolved, and the runtime keys its buffers by the path string exactly as
// given here.
unsigned int static_playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
  return inner()->playEffect(path, loop, pitch, pan, gain);
}
void static_stopEffect(unsigned int soundId) { inner()->stopEffect(soundId); }
void static_preloadEffect(const char* path) { inner()->preloadEffect(fullPath(path)); }
void static_pauseAllEffects() { inner()->pauseAllEffects(); }
void static_resumeAllEffects() { inner()->resumeAllEffects(); }
void static_stopAllEffects() { inner()->stopAllEffects(); }

// The test listener hears each call after it ran (unset in the product).
void tell(const char* operation, const char* path = nullptr, bool loop = false) {
  // Fields not set here keep their defaults: value 0, pitch 1, pan 0, gain 1 and soundId 0.
  SimpleAudioEngineCall call;
  call.operation = operation;
  // A null path is reported to the listener as an empty string.
  call.path = path ? path : "";
  call.loop = loop;
  notifySimpleAudioEngineListener(call);
}
void tell(const SimpleAudioEngineCall& call) { notifySimpleAudioEngineListener(call); }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  static std::once_flag once;
  static SimpleAudioEngine* engine = nullptr;  // never destroyed
  // call_once lets exactly one caller construct the facade, even if several race on first use.
  // Every later call returns the same pointer.
  std::call_once(once, [] { engine = new SimpleAudioEngine(); });
  return engine;
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
  // A null path never reaches the runtime, but the listener is still told of the call.
  if (path) static_playBackgroundMusic(path, loop);
  tell("playBackgroundMusic", path, loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
  static_stopBackgroundMusic();
  tell("stopBackgroundMusic");
}
void SimpleAudioEngine::pauseBackgroundMusic() {
  static_pauseBackgroundMusic();
  tell("pauseBackgroundMusic");
}
void SimpleAudioEngine::resumeBackgroundMusic() {
  static_resumeBackgroundMusic();
  tell("resumeBackgroundMusic");
}
// A query, so the listener is not told of it.
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return static_isBackgroundMusicPlaying(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
  static_setBackgroundMusicVolume(volume);
  SimpleAudioEngineCall call;
  call.operation = "setBackgroundMusicVolume";
  // The listener receives the volume as the caller passed it. The clamping in
  // static_setBackgroundMusicVolume changed only its own copy, so 1.5 is reported as 1.5.
  call.value = volume;
  tell(call);
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
  // A null path answers CD_SOUND_NOT_PLAYED without touching the runtime. Whatever id comes back
  // is also what the listener sees as soundId.
  const unsigned int id = path ? static_playEffect(path, loop, pitch, pan, gain) : CD_SOUND_NOT_PLAYED;
  SimpleAudioEngineCall call;
  call.operation = "playEffect";
  call.path = path ? path : "";
  call.loop = loop;
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.soundId = id;
  tell(call);
  return id;
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
  static_stopEffect(soundId);
  SimpleAudioEngineCall call;
  call.operation = "stopEffect";
  call.soundId = soundId;
  tell(call);
}

void SimpleAudioEngine::preloadEffect(const char* path) {
  // As with music, a null path skips the load but is still reported, with an empty path.
  if (path) static_preloadEffect(path);
  tell("preloadEffect", path);
}

void SimpleAudioEngine::pauseAllEffects() {
  static_pauseAllEffects();
  tell("pauseAllEffects");
}
void SimpleAudioEngine::resumeAllEffects() {
  static_resumeAllEffects();
  tell("resumeAllEffects");
}
void SimpleAudioEngine::stopAllEffects() {
  static_stopAllEffects();
  tell("stopAllEffects");
}

// The id hashes the name that typeid gives, which is implementation-defined. It is therefore
// stable within one build but may differ between toolchains.
uint32_t SimpleAudioEngine::getClassTypeInfo() { return cdTypeNameHash(typeid(SimpleAudioEngine).name()); }

}  // namespace Chime
