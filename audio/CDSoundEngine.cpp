// The OpenAL sound engine: set-up, buffer table, source groups and fire-and-forget playback.
#include "audio/CDSoundEngine.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "audio/CDAsynchBufferLoader.h"
#include "audio/CDOpenALSupport.h"
#include "audio/CDPreparedOutput.h"
#include "audio/CDSoundSource.h"
#include "audio/CDUtilities.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCFloatNumber.h"
#include "engine/base/CCInteger.h"
#include "host/audio/SoundLibraries.h"
#include "host/foundation/NotificationCenter.h"

namespace Chime {

namespace {
bool gMixerRateSet = false;
float gMixerSampleRate = CD_SAMPLE_RATE_DEFAULT;
// A device handed over by the manager's asynchronous start; the next _initOpenAL takes ownership
// of it and clears this.
ALCdevice* gPreparedDevice = nullptr;
}  // namespace

void CDSoundEngine::usePreparedDevice(ALCdevice* device) { gPreparedDevice = device; }

void CDSoundEngine::setMixerSampleRate(float sampleRate) {
  gMixerRateSet = true;
  // Stays in force for later engines; without a call each set-up resets the rate to the default.
  gMixerSampleRate = sampleRate;
}

CDSoundEngine::CDSoundEngine() = default;

bool CDSoundEngine::init() {
  asynchLoadProgress_ = 0.0f;
  // The table starts with 64 records; loading an id beyond it grows it in steps of 16.
  bufferTotal = CD_BUFFERS_START;
  _buffers.assign(bufferTotal, _bufferInfo{});
  // A failed set-up still answers true: the engine exists but is neither functioning nor enabled,
  // so playback answers CD_SOUND_NOT_PLAYED.
  if (_initOpenAL()) {
    // One interruptible group over every source.
    const int all = sourceTotal_;
    defineSourceGroups(&all, 1);
    functioning_ = true;
    // The listener gain at start is what the first unmute restores.
    alGetListenerf(AL_GAIN, &_preMuteGain);
    alGetError();
    mute_ = false;
    enabled_ = true;
    _testGetGain();
  } else {
    functioning_ = false;
    enabled_ = false;
  }
  return true;
}

bool CDSoundEngine::_initOpenAL() {
  context = nullptr;
  if (!gMixerRateSet) gMixerSampleRate = CD_SAMPLE_RATE_DEFAULT;
  // The rate is recorded, not applied: the context mixes at the device's own rate, to which
  // OpenAL resamples every buffer.
  // A device opened by the manager's asynchronous start comes first; else one made ahead at
  // launch (with its context), else one opened here.
  ALCdevice* device = gPreparedDevice;
  ALCcontext* madeAhead = nullptr;
  if (device) {
    // The manager's device wins; a device made ahead meanwhile is closed so it does not stay open
    // unused.
    CDPreparedOutput::discard();
  } else {
    CDPreparedOutput::take(device, madeAhead);
  }
  if (!device) {
    host::quietSoundLibraries();
    device = alcOpenDevice(nullptr);
  }
  // Cleared on every path so a later engine never reuses a device this one now owns.
  gPreparedDevice = nullptr;
  if (!device) {
    host::reportNoSoundDevice("OpenAL", "the default output device does not open");
    return false;
  }
  context = madeAhead ? madeAhead : alcCreateContext(device, nullptr);
  if (!context) {
    host::reportNoSoundDevice("OpenAL", "the output device takes no context");
    // The device is closed here because no context holds it for the destructor to find.
    alcCloseDevice(device);
    return false;
  }
  // Buffers and sources are generated only after the context is current, as OpenAL calls act on
  // the current context.
  alcMakeContextCurrent(context);
  _generateBuffers(0, bufferTotal - 1);
  _generateSources();
  alGetError();
  return true;
}

void CDSoundEngine::_generateBuffers(int startIndex, int endIndex) {
  // The range is inclusive; a record whose name could not be generated is marked failed.
  for (int i = startIndex; i <= endIndex; ++i) {
    alGenBuffers(1, &_buffers[i].bufferId);
    _buffers[i].bufferData = nullptr;
    _buffers[i].bufferState = alGetError() == AL_NO_ERROR ? CD_BS_EMPTY : CD_BS_FAILED;
  }
}

void CDSoundEngine::_generateSources() {
  for (auto& s : _sources) s = _sourceInfo{};
  sourceTotal_ = 0;
  alGetError();
  bool failed = false;
  // Sources are made until the first failure or the 32-source limit: a device that allows 16 stops
  // at the 17th, leaving sourceTotal_ at 16.
  while (!failed && sourceTotal_ < CD_SOURCE_LIMIT) {
    _sourceInfo& s = _sources[sourceTotal_];
    alGenSources(1, &s.sourceId);
    if (alGetError() == AL_NO_ERROR) {
      alSourcei(s.sourceId, AL_BUFFER, 0);
      if (alGetError() == AL_NO_ERROR) {
        s.usable = true;
        ++sourceTotal_;
        continue;
      }
    }
    s.usable = false;
    failed = true;
  }
  for (int i = sourceTotal_; i < CD_SOURCE_LIMIT; ++i) _sources[i].usable = false;
}

void CDSoundEngine::_testGetGain() {
  if (sourceTotal_ == 0) return;
  const ALuint source = _sources[0].sourceId;
  alSourcef(source, AL_GAIN, 0.0f);
  alSourcef(source, AL_GAIN, CD_GAIN_TEST_VALUE);
  float value = 0.0f;
  alGetSourcef(source, AL_GAIN, &value);
  alGetError();
  // Exact comparison: getGainWorks_ is true only when the source reads back the very value
  // written.
  getGainWorks_ = value == CD_GAIN_TEST_VALUE;
}

CDSoundEngine::~CDSoundEngine() {
  stopAllSounds();
  _freeSourceGroups();
  // The engine's context is made current so the deletions below act on its own sources and
  // buffers.
  if (context) alcMakeContextCurrent(context);
  for (int i = 0; i < sourceTotal_; ++i) {
    alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
    alDeleteSources(1, &_sources[i].sourceId);
    lastErrorCode_ = alGetError();
  }
  for (auto& b : _buffers) {
    alDeleteBuffers(1, &b.bufferId);
    alGetError();
  }
  _buffers.clear();
  // The engine's own context (not merely the current one) so that nothing leaks when an
  // interruption left no context current.
  if (context) {
    ALCdevice* device = alcGetContextsDevice(context);
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    context = nullptr;
  }
}

bool CDSoundEngine::_sourceIsPlaying(ALuint sourceId) {
  ALint state = 0;
  alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
  // Paused, stopped and initial states all count as not playing.
  return state == AL_PLAYING;
}

void CDSoundEngine::_freeSourceGroups() {
  _sourceGroups.clear();
  sourceGroupTotal_ = 0;
}

bool CDSoundEngine::defineSourceGroups(const int* definitions, int total) {
  if (sourceGroupTotal_ > 0) {
    stopAllSounds();
    _freeSourceGroups();
  }
  // Earlier groups are already gone here, so a rejected definition leaves the engine with no
  // groups.
  if (total < 0 || (total > 0 && !definitions)) return false;
  std::vector<_sourceGroup> groups;
  try {
    groups.resize(static_cast<size_t>(total));
    int running = 0;
    for (int i = 0; i < total; ++i) {
      _sourceGroup& g = groups[i];
      // Counts beyond the sources that exist are cut: a group never names a missing source.
      const int wanted = definitions[i] > 0 ? definitions[i] : 0;
      // Groups take consecutive sources: with 32 sources, {8, 30} gives group 0 sources 0–7 and
      // group 1 the remaining 24; a negative count gives an empty group.
      g.totalSources = std::max(0, std::min(wanted, sourceTotal_ - running));
      // Each status packs a source index and a lock bit as index × 2 + lock: source 5 is 10
      // unlocked, 11 locked.
      for (int j = 0; j < g.totalSources; ++j) g.sourceStatuses.push_back((running + j) * 2);
      running += g.totalSources;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  _sourceGroups = std::move(groups);
  sourceGroupTotal_ = static_cast<uint64_t>(total);
  return true;
}

bool CDSoundEngine::defineSourceGroups(canvas::CCArray* definitions) {
  std::vector<int> counts;
  const unsigned n = definitions ? definitions->count() : 0;
  for (unsigned i = 0; i < n; ++i) {
    canvas::CCObject* o = definitions->objectAtIndex(i);
    int value = 0;
    // Integer, float, double and bool entries are read as counts (floats truncate, 2.9 gives 2);
    // any other entry gives an empty group.
    if (auto* v = dynamic_cast<canvas::CCInteger*>(o)) value = v->getValue();
    else if (auto* f = dynamic_cast<canvas::CCFloatNumber*>(o)) value = static_cast<int>(f->getValue());
    else if (auto* d = dynamic_cast<canvas::CCDouble*>(o)) value = static_cast<int>(d->getValue());
    else if (auto* b = dynamic_cast<canvas::CCBool*>(o)) value = b->getValue() ? 1 : 0;
    counts.push_back(value);
  }
  return defineSourceGroups(counts.data(), static_cast<int>(counts.size()));
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible) {
  if (sourceGroupId >= 0 && static_cast<uint64_t>(sourceGroupId) < sourceGroupTotal_)
    _sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled) {
  if (sourceGroupId < 0 || static_cast<uint64_t>(sourceGroupId) >= sourceGroupTotal_) return;
  _sourceGroups[sourceGroupId].enabled = enabled;
  // Setting the flag to true also stops every source of the group.
  if (enabled) stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) {
  if (sourceGroupId < 0 || static_cast<uint64_t>(sourceGroupId) >= sourceGroupTotal_) return false;
  return _sourceGroups[sourceGroupId].enabled;
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId) {
  if (!functioning_ || sourceGroupId < 0 || static_cast<uint64_t>(sourceGroupId) >= sourceGroupTotal_)
    return;
  for (int status : _sourceGroups[sourceGroupId].sourceStatuses) {
    alSourceStop(_sources[status >> 1].sourceId);
  }
  alGetError();
}

int CDSoundEngine::_getSourceIndexForSourceGroup(int sourceGroupId) {
  if (sourceGroupId < 0 || static_cast<uint64_t>(sourceGroupId) >= sourceGroupTotal_)
    return static_cast<int>(CD_SOUND_NO_SOURCE);
  _sourceGroup& g = _sourceGroups[sourceGroupId];
  if (g.totalSources == 0) return static_cast<int>(CD_SOUND_NO_SOURCE);
  int chosen = -1;
  // The search starts just after the last choice, giving round-robin use: with statuses {0, 3, 4}
  // and startIndex 1, 3 is locked, 4 gives source 2, and startIndex becomes 3, wrapped to 0 below.
  g.currentIndex = g.startIndex;
  bool searching = true;
  while (searching) {
    const int status = g.sourceStatuses[g.currentIndex];
    if ((status & 1) == 0) {
      chosen = status >> 1;
      // In a non-interruptible group a playing source is passed over; otherwise the chosen source
      // may be cut off.
      if (!g.nonInterruptible || !_sourceIsPlaying(_sources[chosen].sourceId)) {
        g.startIndex = g.currentIndex + 1;
        break;
      }
      chosen = -1;
    }
    g.currentIndex = (g.currentIndex + 1) % g.totalSources;
    // After one full turn without a choice, every entry was locked or playing and the answer is
    // CD_SOUND_NO_SOURCE.
    if (g.currentIndex == g.startIndex) searching = false;
  }
  if (g.startIndex >= g.totalSources) g.startIndex = 0;
  return chosen >= 0 ? chosen : static_cast<int>(CD_SOUND_NO_SOURCE);
}

ALuint CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                                bool loop) {
  // On success answers the OpenAL source name playing the sound, else CD_SOUND_NOT_PLAYED or
  // CD_SOUND_NO_SOURCE.
  if (!enabled_ || !functioning_ || soundId < 0 || soundId >= bufferTotal ||
      _buffers[soundId].bufferState != CD_BS_LOADED || sourceGroupId < 0 ||
      static_cast<uint64_t>(sourceGroupId) >= sourceGroupTotal_ || _sourceGroups[sourceGroupId].enabled)
    return CD_SOUND_NOT_PLAYED;

  const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
  if (sourceIndex == static_cast<int>(CD_SOUND_NO_SOURCE)) return CD_SOUND_NO_SOURCE;

  const ALuint source = _sources[sourceIndex].sourceId;
  const ALuint buffer = _buffers[soundId].bufferId;
  alGetError();
  // A sound still playing on the chosen source is stopped before its buffer is swapped, which
  // OpenAL refuses on a playing source.
  if (_sourceIsPlaying(source)) alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_PITCH, pitch);
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, gain);
  // Pan is the source's x position; y and z stay 0.
  alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
  // Errors from the settings above are dropped so lastErrorCode_ reflects only alSourcePlay.
  alGetError();
  alSourcePlay(source);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    // A failed start with no current context, as after an interruption, is posted as
    // kCDN_BadAlContext.
    if (!alcGetCurrentContext()) host::NotificationCenter::defaultCenter().post(kCDN_BadAlContext);
    return CD_SOUND_NO_SOURCE;
  }
  // The attachment is recorded so unloadBuffer can detach this buffer later.
  _sources[sourceIndex].attachedBufferId = buffer;
  return source;
}

void CDSoundEngine::stopSound(ALuint sourceId) {
  if (!functioning_) return;
  alSourceStop(sourceId);
  alGetError();
}

void CDSoundEngine::pauseSound(ALuint sourceId) {
  if (!functioning_) return;
  alSourcePause(sourceId);
  alGetError();
}

void CDSoundEngine::resumeSound(ALuint sourceId) {
  if (!functioning_) return;
  ALint state = 0;
  alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
  // Only a paused source restarts; stopped or finished sounds stay silent.
  if (state == AL_PAUSED) alSourcePlay(sourceId);
  alGetError();
}

void CDSoundEngine::stopAllSounds() {
  for (int i = 0; i < sourceTotal_; ++i) alSourceStop(_sources[i].sourceId);
  alGetError();
}

void CDSoundEngine::pauseAllSounds() {
  for (int i = 0; i < sourceTotal_; ++i) pauseSound(_sources[i].sourceId);
}

void CDSoundEngine::resumeAllSounds() {
  for (int i = 0; i < sourceTotal_; ++i) resumeSound(_sources[i].sourceId);
}

bool CDSoundEngine::loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size,
                                       ALsizei freq) {
  // Serialises buffer loads; unloadBuffer, called below, takes no lock, so this non-recursive
  // mutex is never locked twice.
  std::lock_guard<std::mutex> lock(_mutexBufferLoad);
  if (!functioning_ || soundId < 0) return false;
  if (soundId >= bufferTotal) {
    // Growth is in whole steps of 16: with 64 records, id 64 grows the table to 80 and id 80 to
    // 96.
    const int increments = (soundId - bufferTotal) / CD_BUFFERS_INCREMENT + 1;
    const int newTotal = bufferTotal + increments * CD_BUFFERS_INCREMENT;
    try {
      _buffers.resize(static_cast<size_t>(newTotal));
    } catch (const std::bad_alloc&) {
      return false;
    }
    const int oldTotal = bufferTotal;
    bufferTotal = newTotal;
    _generateBuffers(oldTotal, newTotal - 1);
  }
  if (!soundData) {
    // Null data, as from an unreadable file, marks the record failed once the table is large
    // enough to hold it.
    _buffers[soundId].bufferState = CD_BS_FAILED;
    return false;
  }
  // A loaded or failed record is emptied first, which also gives it a fresh OpenAL buffer name.
  if (_buffers[soundId].bufferState != CD_BS_EMPTY && !unloadBuffer(soundId)) return false;
  // OpenAL copies the samples, so the caller may free soundData once this returns.
  alBufferData(_buffers[soundId].bufferId, format, soundData, size, freq);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) {
    _buffers[soundId].bufferState = CD_BS_FAILED;
    return false;
  }
  _buffers[soundId].format = format;
  _buffers[soundId].sizeInBytes = size;
  _buffers[soundId].frequencyInHertz = freq;
  _buffers[soundId].bufferState = CD_BS_LOADED;
  return true;
}

bool CDSoundEngine::loadBuffer(int soundId, const std::string& filePath) {
  const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
  // An empty resolved path fails before the table is touched; an unreadable file still goes on
  // below so its record is marked failed.
  if (path.empty()) return false;
  ALsizei size = 0;
  ALenum format = 0;
  ALsizei freq = 0;
  void* data = cdReadOpenAlPcmData(path, &size, &format, &freq);
  if (!data) cdLogUnplayableFile(filePath, path);
  const bool ok = loadBufferFromData(soundId, data, format, size, freq);
  std::free(data);
  return ok;
}

void CDSoundEngine::loadBuffersAsynchronously(canvas::CCArray* loadRequests) {
  std::lock_guard<std::mutex> lock(asynchLock_);
  // Progress starts again at 0 for each batch; the lock covers only the loader's start.
  asynchLoadProgress_ = 0.0f;
  CDAsynchBufferLoader* loader = new CDAsynchBufferLoader();
  loader->init(loadRequests, this);
  CDAsynchBufferLoader::start(loader);
}

bool CDSoundEngine::unloadBuffer(int soundId) {
  if (soundId < 0 || soundId >= bufferTotal) return false;
  _bufferInfo& b = _buffers[soundId];
  for (int i = 0; i < sourceTotal_; ++i) {
    // Only sources recorded as holding this buffer are stopped and detached, since OpenAL will not
    // delete a buffer still attached.
    if (_sources[i].attachedBufferId != b.bufferId) continue;
    alSourceStop(_sources[i].sourceId);
    lastErrorCode_ = alGetError();
    alSourcei(_sources[i].sourceId, AL_BUFFER, 0);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ == AL_NO_ERROR) _sources[i].attachedBufferId = 0;
  }
  alDeleteBuffers(1, &b.bufferId);
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ == AL_NO_ERROR) {
    // A new name replaces the deleted one so the record can be loaded again under the same sound
    // id.
    alGenBuffers(1, &b.bufferId);
    lastErrorCode_ = alGetError();
  }
  if (lastErrorCode_ != AL_NO_ERROR) {
    // Any error on the way marks the record failed instead of empty.
    b.bufferState = CD_BS_FAILED;
    return false;
  }
  b.bufferState = CD_BS_EMPTY;
  return true;
}

bool CDSoundEngine::validateBufferId(int soundId) {
  return soundId >= 0 && soundId < bufferTotal && _buffers[soundId].bufferState == CD_BS_LOADED;
}

float CDSoundEngine::bufferDurationInSeconds(int soundId) {
  if (!validateBufferId(soundId)) return -1.0f;
  const _bufferInfo& b = _buffers[soundId];
  float factor = 0.0f;
  // The factor is one over bytes per frame: 176400 bytes of 16-bit stereo at 44100 Hz give 176400
  // / 44100 × 0.25 = 1 second; an unknown format gives 0.
  switch (b.format) {
    case AL_FORMAT_MONO8: factor = 1.0f; break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8: factor = 0.5f; break;
    case AL_FORMAT_STEREO16: factor = 0.25f; break;
    default: break;
  }
  return static_cast<float>(b.sizeInBytes) / static_cast<float>(b.frequencyInHertz) * factor;
}

ALsizei CDSoundEngine::bufferSizeInBytes(int soundId) {
  return validateBufferId(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

ALsizei CDSoundEngine::bufferFrequencyInHertz(int soundId) {
  return validateBufferId(soundId) ? _buffers[soundId].frequencyInHertz : -1;
}

float CDSoundEngine::masterGain() {
  // While muted the listener sits at 0, so the saved gain is the one reported.
  if (mute_) return _preMuteGain;
  float gain = 0.0f;
  alGetListenerf(AL_GAIN, &gain);
  alGetError();
  return gain;
}

void CDSoundEngine::setMasterGain(float gain) {
  if (mute_) {
    _preMuteGain = gain;
    return;
  }
  alListenerf(AL_GAIN, gain);
  alGetError();
}

void CDSoundEngine::setMute(bool mute) {
  if (mute == mute_) return;
  if (mute) {
    // The gain is saved before the listener is zeroed, so unmuting restores it.
    _preMuteGain = masterGain();
    alListenerf(AL_GAIN, 0.0f);
    mute_ = true;
  } else {
    mute_ = false;
    alListenerf(AL_GAIN, _preMuteGain);
  }
  alGetError();
}

void CDSoundEngine::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Disabling stops all sounds; enabling again restarts none.
  if (!enabled_) stopAllSounds();
}

CDSoundSource* CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
  if (!functioning_) return nullptr;
  const int sourceIndex = _getSourceIndexForSourceGroup(sourceGroupId);
  if (sourceIndex == static_cast<int>(CD_SOUND_NO_SOURCE)) return nullptr;
  CDSoundSource* handle = new CDSoundSource();
  handle->init(_sources[sourceIndex].sourceId, sourceIndex, this);
  // The source is locked so group searches pass over it while this handle exists.
  _lockSource(sourceIndex, true);
  if (!_soundSourceAttachToBuffer(handle, soundId)) {
    handle->release();  // unlocks the source again
    return nullptr;
  }
  // The handle starts at pitch 1, centred, at full gain and not looping, whatever the source last
  // played.
  handle->setPitch(1.0f);
  handle->setPan(0.0f);
  handle->setGain(1.0f);
  handle->setLooping(false);
  handle->autorelease();
  return handle;
}

bool CDSoundEngine::_soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId) {
  // A sound id outside the table names no buffer: refuse it instead of reading past the table.
  if (!soundSource || soundId < 0 || soundId >= bufferTotal) return false;
  const ALuint source = soundSource->sourceId();
  // OpenAL will not change the buffer of a playing source, so it is stopped first.
  if (_sourceIsPlaying(source)) alSourceStop(source);
  alGetError();
  alSourcei(source, AL_BUFFER, static_cast<ALint>(_buffers[soundId].bufferId));
  lastErrorCode_ = alGetError();
  if (lastErrorCode_ != AL_NO_ERROR) return false;
  // The attachment is recorded for unloadBuffer, and the handle learns its sound id.
  _sources[soundSource->sourceIndex()].attachedBufferId = _buffers[soundId].bufferId;
  soundSource->_soundId = soundId;
  return true;
}

void CDSoundEngine::_lockSource(int sourceIndex, bool lock) {
  for (auto& g : _sourceGroups) {
    // Groups own disjoint runs of sources, so the first match is the only one; a source in no
    // group is left unchanged.
    for (int& status : g.sourceStatuses) {
      if ((status >> 1) == sourceIndex) {
        status = (status & ~1) | (lock ? 1 : 0);
        return;
      }
    }
  }
}

void CDSoundEngine::_soundSourcePreRelease(CDSoundSource* soundSource) {
  if (soundSource) _lockSource(static_cast<int>(soundSource->sourceIndex()), false);
}

}  // namespace Chime
