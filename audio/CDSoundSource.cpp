// Sound-source handles: every property goes straight to the OpenAL source and the error it
// leaves is kept in lastError.
#include "audio/CDSoundSource.h"

#include <AL/alc.h>

#include "audio/CDConfig.h"
#include "host/foundation/NotificationCenter.h"
#include "audio/CDSoundEngine.h"

namespace Chime {

// The source's current gain is read into _preMuteGain so that unmuting before any setGain restores
// the gain the source already had. It always answers true; a failed query shows only in
// lastError().
bool CDSoundSource::init(ALuint sourceId, int sourceIndex, CDSoundEngine* soundEngine) {
  _sourceId = sourceId;
  _sourceIndex = static_cast<unsigned>(sourceIndex);
  _engine = soundEngine;
  enabled_ = true;
  mute_ = false;
  alGetSourcef(_sourceId, AL_GAIN, &_preMuteGain);
  lastError_ = alGetError();
  return true;
}

CDSoundSource::~CDSoundSource() {
  // A handle whose init never ran has no engine, so nothing is handed back.
  if (_engine) _engine->_soundSourcePreRelease(this);
}

void CDSoundSource::setPitch(float pitch) {
  alSourcef(_sourceId, AL_PITCH, pitch);
  lastError_ = alGetError();
}

float CDSoundSource::pitch() {
  float value = 0.0f;
  alGetSourcef(_sourceId, AL_PITCH, &value);
  lastError_ = alGetError();
  return value;
}

void CDSoundSource::setGain(float gain) {
  // While muted, lastError_ is left untouched because OpenAL is not called.
  if (mute_) {
    _preMuteGain = gain;
    return;
  }
  alSourcef(_sourceId, AL_GAIN, gain);
  lastError_ = alGetError();
}

float CDSoundSource::gain() {
  if (mute_) return _preMuteGain;
  float value = 0.0f;
  alGetSourcef(_sourceId, AL_GAIN, &value);
  lastError_ = alGetError();
  return value;
}

void CDSoundSource::setPan(float pan) {
  // Pan is the x coordinate of the source position, with y and z held at 0.
  alSource3f(_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
  lastError_ = alGetError();
}

float CDSoundSource::pan() {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
  lastError_ = alGetError();
  return x;
}

void CDSoundSource::setLooping(bool looping) {
  alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  lastError_ = alGetError();
}

bool CDSoundSource::looping() {
  ALint value = 0;
  alGetSourcei(_sourceId, AL_LOOPING, &value);
  lastError_ = alGetError();
  return value != 0;
}

bool CDSoundSource::isPlaying() {
  ALint state = 0;
  alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
  lastError_ = alGetError();
  return state == AL_PLAYING;
}

bool CDSoundSource::play() {
  if (!enabled_) return false;
  alSourcePlay(_sourceId);
  lastError_ = alGetError();
  if (lastError_ == AL_NO_ERROR) return true;
  // Only a missing current context posts kCDN_BadAlContext; other OpenAL errors just answer false.
  if (!alcGetCurrentContext()) host::NotificationCenter::defaultCenter().post(kCDN_BadAlContext);
  return false;
}

bool CDSoundSource::pause() {
  alSourcePause(_sourceId);
  lastError_ = alGetError();
  return lastError_ == AL_NO_ERROR;
}

bool CDSoundSource::stop() {
  alSourceStop(_sourceId);
  lastError_ = alGetError();
  return lastError_ == AL_NO_ERROR;
}

bool CDSoundSource::rewind() {
  alSourceRewind(_sourceId);
  lastError_ = alGetError();
  return lastError_ == AL_NO_ERROR;
}

bool CDSoundSource::setSoundId(int soundId) {
  // The engine sets _soundId when it attaches the buffer; without an engine this is false.
  return _engine && _engine->_soundSourceAttachToBuffer(this, soundId);
}

float CDSoundSource::durationInSeconds() {
  return _engine ? _engine->bufferDurationInSeconds(_soundId) : -1.0f;
}

void CDSoundSource::setMute(bool mute) {
  if (mute == mute_) return;
  // The order matters. gain() and setGain(0) run before mute_ is set, so they reach OpenAL. On
  // unmute, mute_ is cleared before setGain, so the gain is restored. For example, a gain of 0.7
  // becomes 0 while muted and 0.7 again afterwards.
  if (mute) {
    _preMuteGain = gain();
    setGain(0.0f);
    mute_ = true;
  } else {
    mute_ = false;
    setGain(_preMuteGain);
  }
}

void CDSoundSource::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Disabling stops the source. Enabling again does not restart playback.
  if (!enabled_) stop();
}

}  // namespace Chime
