// The audio manager: owns the audio session's configuration, the sound-effect engine and two
// long-audio channels (0 is the background music), and answers audio-session interruptions and,
// when asked, the application's resign-active, become-active and terminate notifications.
// Created once through sharedManager; main thread only apart from the class operations.
#pragma once

#include <AL/alc.h>

#include <string>
#include <vector>

#include "audio/CDAudioInterruptProtocol.h"
#include "audio/CDLongAudioSource.h"
#include "engine/base/CCObject.h"
#include "host/audio/AudioSession.h"

namespace Chime {

class CDSoundEngine;

// Modes: which audio-session category is chosen and whether music may play.
enum CDAudioManagerMode {
  kAMM_EffectsOnly = 0,                 // mixes with other audio; no music
  kAMM_EffectsPlusMusic = 1,            // silences other audio
  kAMM_EffectsPlusMusicIfNoOther = 2,   // music only when no other audio plays (the default)
  kAMM_MediaPlayback = 3,
  kAMM_PlayAndRecord = 4,
};

// What resigning active does to the long-audio channels.
enum CDAudioManagerResignBehavior {
  kAMRB_DoNothing = 0,
  kAMRB_StopPlayingAndResume = 1,  // stops what plays and resumes it on return
  kAMRB_StopAlways = 2,
};

// The shared manager's state.
enum CDAudioManagerState {
  kAMStateUninitialised = 0,
  kAMStateInitialising = 1,
  kAMStateInitialised = 2,
};

// Channel indices.
constexpr int kASC_Left = 0;
constexpr int kASC_Right = 1;

using CDCompletionSelector = void (canvas::CCObject::*)();

class CDAudioManager : public canvas::CCObject,
                       public CDAudioInterruptProtocol,
                       public CDLongAudioSourceDelegate,
                       public host::AudioSessionDelegate {
 public:
  // Takes effect only before the shared manager exists.
  static void configure(int mode);
  // Creates the manager on first use (the configured mode, else 2) and posts
  // "kCDN_AudioManagerInitialised".
  static CDAudioManager* sharedManager();
  static int sharedManagerState();
  // Starts creating the shared manager without blocking: the device opens on a thread of its own,
  // the manager is made on the main run loop. Nothing unless the state is 0.
  static void initAsynchronously(int mode);
  // Main thread: makes the shared manager on a device the asynchronous start opened (closing the
  // device when the manager was made meanwhile).
  static void _finishAsynchronousInit(ALCdevice* device);
  // Releases the shared manager.
  static void end();

  CDAudioManager() = default;
  ~CDAudioManager() override;
  bool init(int mode);

  void setMode(int mode);
  int mode() const { return _mode; }
  bool audioSessionSetCategory(const std::string& category);
  bool audioSessionSetActive(bool active);
  bool isOtherAudioPlaying();
  bool isDeviceMuted();

  // The channel's source (null for a channel that does not exist).
  CDLongAudioSource* audioSourceForChannel(int channel);
  CDLongAudioSource* audioSourceLoad(const std::string& filePath, int channel);
  CDLongAudioSource* backgroundMusic() const { return backgroundMusic_; }
  CDSoundEngine* soundEngine() const { return soundEngine_; }
  bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }
  const std::string& audioSessionCategory() const { return _audioSessionCategory; }

  void preloadBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic(const std::string& filePath, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying();

  bool mute() override { return _mute; }
  void setMute(bool mute) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabled) override;

  void setBackgroundMusicCompletionListener(canvas::CCObject* listener, CDCompletionSelector selector);
  void cdAudioSourceDidFinishPlaying(CDLongAudioSource* audioSource) override;

  void setResignBehavior(int resignBehavior, bool autoHandle);
  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationWillTerminate();

  // The audio session's messages.
  void beginInterruption() override { audioSessionInterrupted(); }
  void endInterruption() override { audioSessionResumed(); }
  void audioSessionInterrupted();
  void audioSessionResumed();
  void badAlContextHandler();

 private:
  CDSoundEngine* soundEngine_ = nullptr;              // owned
  CDLongAudioSource* backgroundMusic_ = nullptr;      // channel 0, held by the channel list
  std::vector<CDLongAudioSource*> audioSourceChannels;  // retained
  std::string _audioSessionCategory;
  [[maybe_unused]] bool _audioWasPlayingAtStartup = false;
  int _mode = kAMM_EffectsPlusMusicIfNoOther;
  CDCompletionSelector backgroundMusicCompletionSelector = nullptr;
  canvas::CCObject* backgroundMusicCompletionListener = nullptr;  // not retained
  bool willPlayBackgroundMusic_ = false;
  bool _mute = false;
  bool _resigned = false;
  bool _interrupted = false;
  bool _audioSessionActive = false;
  bool enabled_ = true;
  bool _isObservingAppEvents = false;
  int _resignBehavior = kAMRB_DoNothing;
};

}  // namespace Chime
