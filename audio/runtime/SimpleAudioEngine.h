// The audio facade's inner layer: routes background music to the audio manager and sound effects
// to the buffer manager and the sound engine. It owns nothing but its mute and enabled flags; the
// manager, its engine and the buffer manager are kept beside the class. Main thread only, apart
// from sharedEngine, which is safe from any thread.
#pragma once

#include <AL/al.h>

#include <string>

#include "audio/CDAudioInterruptProtocol.h"
#include "engine/base/CCObject.h"

namespace Chime {

class CDSoundSource;

namespace runtime {

class SimpleAudioEngine : public canvas::CCObject, public CDAudioInterruptProtocol {
 public:
  // The one instance, created (with the audio manager) on first use.
  static SimpleAudioEngine* sharedEngine();
  // Releases the audio manager, the buffer manager and the instance.
  static void end();

  SimpleAudioEngine() = default;
  ~SimpleAudioEngine() override;
  bool init();

  void preloadBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic(const std::string& filePath);  // loops
  void playBackgroundMusic(const std::string& filePath, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying();
  bool willPlayBackgroundMusic();
  void setMode(int mode);

  // The source the effect plays on, or CD_SOUND_NOT_PLAYED / CD_SOUND_NO_SOURCE. The effects
  // volume goes back to 1.0 before every effect.
  ALuint playEffect(const std::string& filePath, bool loop);
  ALuint playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
  void stopEffect(ALuint soundId);
  void pauseEffect(ALuint soundId);
  void resumeEffect(ALuint soundId);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  // Loads the file into a buffer now, keyed by the path exactly as given.
  void preloadEffect(const std::string& filePath);
  void unloadEffect(const std::string& filePath);

  bool mute() override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabled) override;

  float backgroundMusicVolume();
  void setBackgroundMusicVolume(float volume);
  float effectsVolume();
  void setEffectsVolume(float volume);

  // An autoreleased handle with the file's sound attached, or null.
  CDSoundSource* soundSourceForFile(const std::string& filePath);

 private:
  bool mute_ = false;
  bool enabled_ = true;
};

}  // namespace runtime
}  // namespace Chime
