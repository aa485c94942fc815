// The facade's inner layer over CDAudioManager, CDSoundEngine and CDBufferManager.
#include "audio/runtime/SimpleAudioEngine.h"

#include <mutex>

#include "audio/CDAudioManager.h"
#include "audio/CDBufferManager.h"
#include "audio/CDConfig.h"
#include "audio/CDLongAudioSource.h"
#include "audio/CDSoundEngine.h"

namespace Chime {
namespace runtime {

namespace {
// The lock is recursive, so if this thread calls sharedEngine or end again while holding it, the
// call does not deadlock.
std::recursive_mutex gClassLock;  // the lock on the class
SimpleAudioEngine* gSharedEngine = nullptr;
// Kept beside the class, set by init.
CDAudioManager* am = nullptr;          // the shared manager
CDSoundEngine* soundEngine = nullptr;  // the manager's engine
// This pointer is non-null only between init and end. playEffect relies on that: when it is set,
// init has also set soundEngine.
CDBufferManager* bufferManager = nullptr;  // owned
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  // Construction and init both run under the lock, so concurrent first callers all get the one
  // initialised instance.
  if (!gSharedEngine) {
    gSharedEngine = new SimpleAudioEngine();
    gSharedEngine->init();
  }
  return gSharedEngine;
}

void SimpleAudioEngine::end() {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  // am is cleared before the manager ends, so every forwarder that checks am turns into a no-op
  // from here on.
  am = nullptr;
  CDAudioManager::end();
  if (bufferManager) bufferManager->release();
  bufferManager = nullptr;
  // If this release destroys the instance, its destructor clears the three pointers too.
  if (gSharedEngine) gSharedEngine->release();
  gSharedEngine = nullptr;
}

bool SimpleAudioEngine::init() {
  // init takes the shared manager and its engine, binds a new buffer manager to that engine, and
  // always answers true.
  am = CDAudioManager::sharedManager();
  soundEngine = am->soundEngine();
  bufferManager = new CDBufferManager();
  bufferManager->initWithEngine(soundEngine);
  mute_ = false;
  enabled_ = true;
  return true;
}

SimpleAudioEngine::~SimpleAudioEngine() {
  am = nullptr;
  soundEngine = nullptr;
  bufferManager = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
  if (am) am->preloadBackgroundMusic(filePath);
}

// Background music started this way always loops.
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) { playBackgroundMusic(filePath, true); }

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
  if (am) am->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() {
  if (am) am->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
  if (am) am->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
  if (am) am->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
  if (am) am->rewindBackgroundMusic();
}

// Both queries answer false when there is no manager.
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return am && am->isBackgroundMusicPlaying(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return am && am->willPlayBackgroundMusic(); }

void SimpleAudioEngine::setMode(int mode) {
  if (am) am->setMode(mode);
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
  return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                                     float gain) {
  // The master gain goes back to 1 on every effect. An effects volume set through setEffectsVolume
  // therefore holds only until the next playEffect.
  setEffectsVolume(1.0f);
  // -1 means either no buffer manager or no buffer could be had for the file. Either case becomes
  // CD_SOUND_NOT_PLAYED before the sound engine is touched.
  const int soundId = bufferManager ? bufferManager->bufferForFile(filePath, true) : -1;
  if (soundId == -1) return CD_SOUND_NOT_PLAYED;
  return soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(ALuint soundId) {
  if (soundEngine) soundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(ALuint soundId) {
  if (soundEngine) soundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(ALuint soundId) {
  if (soundEngine) soundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects() {
  if (soundEngine) soundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects() {
  if (soundEngine) soundEngine->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects() {
  if (soundEngine) soundEngine->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
  // The buffer id is discarded. A file that cannot be loaded simply leaves nothing cached for that
  // path string.
  if (bufferManager) bufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath) {
  if (bufferManager) bufferManager->releaseBufferForFile(filePath);
}

void SimpleAudioEngine::setMute(bool mute) {
  // The manager is told only when the flag changes. The flag itself is kept even when there is no
  // manager.
  if (mute == mute_) return;
  mute_ = mute;
  if (am) am->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (am) am->setEnabled(enabled);
}

// This answers 0 when there is no manager.
float SimpleAudioEngine::backgroundMusicVolume() { return am ? am->backgroundMusic()->volume() : 0.0f; }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
  if (am) am->backgroundMusic()->setVolume(volume);
}

// This reads the master gain, which reads 1 after any playEffect.
float SimpleAudioEngine::effectsVolume() { return soundEngine ? soundEngine->masterGain() : 0.0f; }

void SimpleAudioEngine::setEffectsVolume(float volume) {
  if (soundEngine) soundEngine->setMasterGain(volume);
}

CDSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
  // The lookup is the same as in playEffect, and the answer is null when no buffer is found.
  const int soundId = bufferManager ? bufferManager->bufferForFile(filePath, true) : -1;
  if (soundId == -1) return nullptr;
  return soundEngine->soundSourceForSound(soundId, 0);
}

}  // namespace runtime
}  // namespace Chime
