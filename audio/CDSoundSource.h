// A handle that reserves one OpenAL source of a group with one sound attached and plays it like a
// small player. While the handle lives, fire-and-forget playback never takes its source; releasing
// the handle frees the source for the group's rotation again.
#pragma once

#include <AL/al.h>

#include "audio/CDAudioInterruptProtocol.h"
#include "audio/CDAudioTransportProtocol.h"
#include "engine/base/CCObject.h"

namespace Chime {

class CDSoundEngine;

class CDSoundSource : public canvas::CCObject,
                      public CDAudioInterruptProtocol,
                      public CDAudioTransportProtocol {
 public:
  CDSoundSource() = default;
  // Unlocks the source in the engine.
  ~CDSoundSource() override;
  bool init(ALuint sourceId, int sourceIndex, CDSoundEngine* soundEngine);

  void setPitch(float pitch);
  float pitch();
  // While muted the gain is only remembered; the source stays silent.
  void setGain(float gain);
  float gain();
  void setPan(float pan);
  float pan();
  void setLooping(bool looping);
  bool looping();
  bool isPlaying();

  // False when disabled or when OpenAL refused (lastError() tells why).
  bool play() override;
  bool pause() override;
  bool stop() override;
  bool rewind() override;

  // Attaches another sound; false when it cannot be attached.
  bool setSoundId(int soundId);
  int soundId() const { return _soundId; }
  float durationInSeconds();

  bool mute() override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabled) override;

  ALenum lastError() const { return lastError_; }
  ALuint sourceId() const { return _sourceId; }
  unsigned sourceIndex() const { return _sourceIndex; }

 private:
  friend class CDSoundEngine;  // sets _soundId when it attaches a buffer

  ALenum lastError_ = AL_NO_ERROR;
  ALuint _sourceId = 0;
  unsigned _sourceIndex = 0;
  CDSoundEngine* _engine = nullptr;  // not retained
  int _soundId = 0;
  float _preMuteGain = 1.0f;
  bool enabled_ = true;
  bool mute_ = false;
};

}  // namespace Chime
