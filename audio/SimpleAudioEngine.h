// The simple audio facade: the only way the game, the kit and the app shell reach audio. Music by
// file name (resolved to a full path), effects by file name (passed on unchanged) and addressed
// afterwards by the sound id playEffect returns. Main thread only.
#pragma once

#include <cstdint>

#include "audio/TypeInfo.h"

namespace Chime {

class SimpleAudioEngine : public TypeInfo {
 public:
  // The one facade, created on first use and kept for the process.
  static SimpleAudioEngine* sharedEngine();

  void playBackgroundMusic(const char* path, bool loop);
  // The flag is ignored.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying();
  // Clamped to 0..1.
  void setBackgroundMusicVolume(float volume);

  // The OpenAL source the effect plays on, or 0xFEEDBAB (not played) / 0xFEEDFAC (no source).
  unsigned int playEffect(const char* path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                          float gain = 1.0f);
  void stopEffect(unsigned int soundId);
  // Resolves the path to a full path and loads the effect; a missing file loads nothing.
  void preloadEffect(const char* path);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();

  uint32_t getClassTypeInfo() override;

 private:
  SimpleAudioEngine() = default;
};

}  // namespace Chime
