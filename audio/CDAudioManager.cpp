// The audio manager: modes, music on channel 0, mute and enable switches, interruptions and the
// application's life-cycle handling.
#include "audio/CDAudioManager.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <mutex>

#include "audio/CDAsynchInitialiser.h"
#include "audio/CDConfig.h"
#include "audio/CDPreparedOutput.h"
#include "audio/CDSoundEngine.h"
#include "host/foundation/NotificationCenter.h"

namespace Chime {

namespace {
// Recursive because initAsynchronously calls configure, and _finishAsynchronousInit calls
// sharedManager, while each already holds this lock.
std::recursive_mutex gClassLock;  // the lock on the class
CDAudioManager* gSharedManager = nullptr;
bool gConfigured = false;
// sharedManager reads the configured mode only when it makes the manager; configuring later leaves
// an existing manager's mode alone.
int gConfiguredMode = kAMM_EffectsPlusMusicIfNoOther;
int gManagerState = kAMStateUninitialised;

const char* const kWillResignActive = "UIApplicationWillResignActiveNotification";
const char* const kDidBecomeActive = "UIApplicationDidBecomeActiveNotification";
const char* const kWillTerminate = "UIApplicationWillTerminateNotification";
}  // namespace

void CDAudioManager::configure(int mode) {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  gConfiguredMode = mode;
  gConfigured = true;
}

CDAudioManager* CDAudioManager::sharedManager() {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  // The first call makes the manager on the spot and marks it initialised. An asynchronous start
  // still in progress then finds gSharedManager set and closes its device.
  if (!gSharedManager) {
    const int mode = gConfigured ? gConfiguredMode : kAMM_EffectsPlusMusicIfNoOther;
    gSharedManager = new CDAudioManager();
    gSharedManager->init(mode);
    gManagerState = kAMStateInitialised;
    host::NotificationCenter::defaultCenter().post(kCDN_AudioManagerInitialised);
  }
  return gSharedManager;
}

int CDAudioManager::sharedManagerState() {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  return gManagerState;
}

void CDAudioManager::initAsynchronously(int mode) {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  // A second call, or one after a manager was made, does nothing. end() does not reset this state,
  // so after end() only sharedManager makes a new manager.
  if (gManagerState != kAMStateUninitialised) return;
  gManagerState = kAMStateInitialising;
  // The mode is stored before the thread starts, so sharedManager reads it when the device comes
  // back.
  configure(mode);
  CDAsynchInitialiser::start();
}

void CDAudioManager::_finishAsynchronousInit(ALCdevice* device) {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  // A device that arrives after the manager exists is closed rather than kept.
  if (gSharedManager || gManagerState != kAMStateInitialising) {
    if (device) alcCloseDevice(device);
    return;
  }
  // The opened device is handed to the engine's set-up through a static that sharedManager's new
  // engine reads.
  CDSoundEngine::usePreparedDevice(device);
  sharedManager();
  CDSoundEngine::usePreparedDevice(nullptr);  // taken by the engine's set-up; never left behind
}

void CDAudioManager::end() {
  std::lock_guard<std::recursive_mutex> lock(gClassLock);
  // The pointer is cleared, so the next sharedManager call builds a fresh manager.
  if (gSharedManager) gSharedManager->release();
  gSharedManager = nullptr;
  // A device made ahead that no engine took would keep its mixer thread past the end.
  CDPreparedOutput::discard();
}

bool CDAudioManager::init(int mode) {
  host::AudioSession::shared().setDelegate(this);
  _mode = mode;
  backgroundMusicCompletionSelector = nullptr;
  _isObservingAppEvents = false;
  _mute = false;
  _resigned = false;
  _interrupted = false;
  _audioSessionActive = false;
  enabled_ = true;
  // setMode also sets the session's category, before the engine and sources exist.
  setMode(mode);
  soundEngine_ = new CDSoundEngine();
  soundEngine_->init();
  // Two long sources are made, and only the first is flagged as background music; the other can be
  // reached through audioSourceForChannel.
  for (int i = 0; i < 2; ++i) {
    auto* source = new CDLongAudioSource();
    source->init();
    source->setBackgroundMusic(i == 0);
    audioSourceChannels.push_back(source);
  }
  backgroundMusic_ = audioSourceChannels[kASC_Left];
  backgroundMusic_->setDelegate(this);
  host::NotificationCenter::defaultCenter().addObserver(
      this, kCDN_BadAlContext, [this](const host::Notification&) { badAlContextHandler(); });
  return true;
}

CDAudioManager::~CDAudioManager() {
  // Music is stopped while its source and the engine still exist.
  stopBackgroundMusic();
  if (soundEngine_) soundEngine_->release();
  host::NotificationCenter::defaultCenter().removeObserver(this);
  audioSessionSetActive(false);
  // The session's delegate is cleared only when it is still this manager, so a newer manager's
  // hook is left alone.
  if (host::AudioSession::shared().delegate() == this) host::AudioSession::shared().setDelegate(nullptr);
  for (auto* source : audioSourceChannels) {
    source->setDelegate(nullptr);
    source->release();
  }
}

// The default branch covers kAMM_EffectsPlusMusicIfNoOther and any unknown mode. It checks for
// other audio at call time: if another app is playing, the category is ambient and music is
// refused; otherwise it is solo ambient and music plays.
void CDAudioManager::setMode(int mode) {
  _mode = mode;
  switch (mode) {
    case kAMM_EffectsOnly:
      _audioSessionCategory = host::AudioSession::kCategoryAmbient;
      willPlayBackgroundMusic_ = false;
      break;
    case kAMM_EffectsPlusMusic:
      _audioSessionCategory = host::AudioSession::kCategorySoloAmbient;
      willPlayBackgroundMusic_ = true;
      break;
    case kAMM_MediaPlayback:
      _audioSessionCategory = host::AudioSession::kCategoryPlayback;
      willPlayBackgroundMusic_ = true;
      break;
    case kAMM_PlayAndRecord:
      _audioSessionCategory = host::AudioSession::kCategoryPlayAndRecord;
      willPlayBackgroundMusic_ = true;
      break;
    default:
      if (isOtherAudioPlaying()) {
        _audioSessionCategory = host::AudioSession::kCategoryAmbient;
        willPlayBackgroundMusic_ = false;
      } else {
        _audioSessionCategory = host::AudioSession::kCategorySoloAmbient;
        willPlayBackgroundMusic_ = true;
      }
      break;
  }
  audioSessionSetCategory(_audioSessionCategory);
}

// setMode ignores this result, so a refused category leaves _audioSessionCategory holding the
// requested one.
bool CDAudioManager::audioSessionSetCategory(const std::string& category) {
  return host::AudioSession::shared().setCategory(category);
}

bool CDAudioManager::audioSessionSetActive(bool active) {
  if (!host::AudioSession::shared().setActive(active)) return false;
  // The flag changes only when the session accepted the change.
  _audioSessionActive = active;
  return true;
}

bool CDAudioManager::isOtherAudioPlaying() {
  return host::AudioSession::shared().otherAudioIsPlaying() != 0;
}

// An empty audio route counts as muted.
bool CDAudioManager::isDeviceMuted() { return host::AudioSession::shared().audioRoute().empty(); }

CDLongAudioSource* CDAudioManager::audioSourceForChannel(int channel) {
  // An out-of-range channel gives null, and audioSourceLoad then loads nothing.
  if (channel < 0 || channel >= static_cast<int>(audioSourceChannels.size())) return nullptr;
  return audioSourceChannels[channel];
}

CDLongAudioSource* CDAudioManager::audioSourceLoad(const std::string& filePath, int channel) {
  CDLongAudioSource* source = audioSourceForChannel(channel);
  if (source) source->load(filePath);
  return source;
}

void CDAudioManager::preloadBackgroundMusic(const std::string& filePath) { backgroundMusic_->load(filePath); }

void CDAudioManager::playBackgroundMusic(const std::string& filePath, bool loop) {
  backgroundMusic_->load(filePath);
  // -1 loops without end; 0 plays the file once.
  backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
  // The file is loaded and its looping set even when muted or when the mode refuses music; only
  // playback is skipped.
  if (willPlayBackgroundMusic_ && !_mute) backgroundMusic_->play();
}

void CDAudioManager::stopBackgroundMusic() { backgroundMusic_->stop(); }
void CDAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }
void CDAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }

void CDAudioManager::resumeBackgroundMusic() {
  if (!willPlayBackgroundMusic_ || _mute) return;
  // Only a paused track continues; a stopped or never-started one stays silent.
  if (backgroundMusic_->paused()) backgroundMusic_->resume();
}

bool CDAudioManager::isBackgroundMusicPlaying() { return backgroundMusic_->isPlaying(); }

void CDAudioManager::setMute(bool mute) {
  if (mute == _mute) return;
  _mute = mute;
  // Mute reaches the effects engine and both channels, not just the music.
  soundEngine_->setMute(mute);
  for (auto* source : audioSourceChannels) source->setMute(mute);
}

void CDAudioManager::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  soundEngine_->setEnabled(enabled);
  for (auto* source : audioSourceChannels) source->setEnabled(enabled);
}

void CDAudioManager::setBackgroundMusicCompletionListener(canvas::CCObject* listener,
                                                          CDCompletionSelector selector) {
  backgroundMusicCompletionListener = listener;
  backgroundMusicCompletionSelector = selector;
}

void CDAudioManager::cdAudioSourceDidFinishPlaying(CDLongAudioSource*) {
  // Both must be set; the listener is stored as a plain pointer, with no retain.
  if (backgroundMusicCompletionSelector && backgroundMusicCompletionListener)
    (backgroundMusicCompletionListener->*backgroundMusicCompletionSelector)();
}

void CDAudioManager::setResignBehavior(int resignBehavior, bool autoHandle) {
  // Observers are added once; later calls only change the behaviour, and autoHandle false removes
  // nothing.
  if (autoHandle && !_isObservingAppEvents) {
    auto& center = host::NotificationCenter::defaultCenter();
    center.addObserver(this, kWillResignActive,
                       [this](const host::Notification&) { applicationWillResignActive(); });
    center.addObserver(this, kDidBecomeActive,
                       [this](const host::Notification&) { applicationDidBecomeActive(); });
    center.addObserver(this, kWillTerminate,
                       [this](const host::Notification&) { applicationWillTerminate(); });
    _isObservingAppEvents = true;
  }
  _resignBehavior = resignBehavior;
}

void CDAudioManager::applicationWillResignActive() {
  _resigned = true;
  audioSessionSetCategory(host::AudioSession::kCategoryAmbient);  // let other apps play
  // Each source records whether it was playing and where, then every source stops;
  // applicationDidBecomeActive resumes the marked ones. Any other behaviour stops nothing.
  if (_resignBehavior == kAMRB_StopPlayingAndResume) {
    for (auto* source : audioSourceChannels) {
      if (source->isPlaying()) {
        source->setSystemPaused(true);
        source->setSystemPauseLocation(source->audioSourcePlayer()->currentTime());
      } else {
        source->setSystemPaused(false);
      }
      source->stop();
    }
  } else if (_resignBehavior == kAMRB_StopAlways) {
    for (auto* source : audioSourceChannels) source->stop();
  }
}

void CDAudioManager::applicationDidBecomeActive() {
  // A become-active without a resign before it is ignored.
  if (!_resigned) return;
  _resigned = false;
  // setMode restores the mode's category and checks for other audio again, so marked sources
  // resume only if music is still allowed.
  setMode(_mode);
  if (_resignBehavior == kAMRB_StopPlayingAndResume && willPlayBackgroundMusic_) {
    for (auto* source : audioSourceChannels) {
      if (source->systemPaused()) {
        source->resume();
        source->setSystemPaused(false);
      }
    }
  }
}

void CDAudioManager::applicationWillTerminate() { stopBackgroundMusic(); }

void CDAudioManager::audioSessionInterrupted() {
  // A repeated interruption is ignored. Otherwise the session is deactivated and the current
  // OpenAL context is released; alGetError clears the pending error.
  if (_interrupted) return;
  _interrupted = true;
  audioSessionSetActive(false);
  if (alcGetCurrentContext()) {
    alcMakeContextCurrent(nullptr);
    alGetError();
  }
}

void CDAudioManager::audioSessionResumed() {
  if (!_interrupted) return;
  _interrupted = false;
  bool active = audioSessionSetActive(true);
  // Up to ten retries, 0.5 s apart, can hold the caller about 5 s. The context below is restored
  // even if the session never reactivates.
  for (int attempt = 0; !active && attempt < 10; ++attempt) {
    host::AudioSession::shared().sleep(0.5);
    active = audioSessionSetActive(true);
  }
  // The engine's context is made current only when none is, leaving any other current context in
  // place.
  if (!alcGetCurrentContext()) {
    alcMakeContextCurrent(soundEngine_->openALContext());
    alGetError();
  }
}

void CDAudioManager::badAlContextHandler() {
  // A bad-context notice during an interruption with no current context runs the resume path at
  // once.
  if (_interrupted && !alcGetCurrentContext()) audioSessionResumed();
}

}  // namespace Chime
