// The sound-effect engine on OpenAL: one device and context, a growable table of buffers
// (addressed by sound id) and up to 32 sources handed out round robin within source groups.
// Failures show as false, -1, CD_SOUND_NOT_PLAYED / CD_SOUND_NO_SOURCE and lastErrorCode().
// Main thread only: the buffer table, the sources and the OpenAL calls (whose error state belongs
// to the context, not to a thread) are never touched elsewhere; an asynchronous load decodes on
// its own thread and hands each file to the main run loop.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "audio/CDAudioInterruptProtocol.h"
#include "audio/CDConfig.h"
#include "engine/base/CCObject.h"

namespace canvas {
class CCArray;
}

namespace Chime {

class CDSoundSource;
class CDBufferLoadRequest;

struct _bufferInfo {
  ALuint bufferId = 0;
  int bufferState = CD_BS_EMPTY;
  void* bufferData = nullptr;  // always null: decoded data is not kept
  ALenum format = 0;
  ALsizei sizeInBytes = 0;
  ALsizei frequencyInHertz = 0;
};

struct _sourceInfo {
  bool usable = false;
  ALuint sourceId = 0;
  ALuint attachedBufferId = 0;
};

struct _sourceGroup {
  int startIndex = 0;
  int currentIndex = 0;
  int totalSources = 0;
  bool enabled = false;  // while set the group refuses to play
  bool nonInterruptible = false;
  std::vector<int> sourceStatuses;  // (source index * 2) + lock bit
};

class CDSoundEngine : public canvas::CCObject, public CDAudioInterruptProtocol {
 public:
  // The mixer rate used by the next engine's set-up (44100 Hz when never set).
  static void setMixerSampleRate(float sampleRate);
  // A device opened ahead (by the audio manager's asynchronous start) that the next engine's
  // set-up takes instead of opening one; null forgets it. Main thread.
  static void usePreparedDevice(ALCdevice* device);

  CDSoundEngine();
  ~CDSoundEngine() override;
  // Opens the device; answers true even when OpenAL could not start (functioning() is then false).
  bool init();

  // The source name the sound plays on, or CD_SOUND_NOT_PLAYED / CD_SOUND_NO_SOURCE.
  ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
  void stopSound(ALuint sourceId);
  void pauseSound(ALuint sourceId);
  void resumeSound(ALuint sourceId);
  void stopAllSounds();
  void pauseAllSounds();
  void resumeAllSounds();
  void stopSourceGroup(int sourceGroupId);

  // Groups take consecutive runs of sources in the order given (a count beyond the sources left is
  // cut to them); false when the table cannot be made.
  bool defineSourceGroups(const int* sourceGroupDefinitions, int total);
  // Each element's integer value (0 for an element that is not a number).
  bool defineSourceGroups(canvas::CCArray* sourceGroupDefinitions);
  void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
  void setSourceGroupEnabled(int sourceGroupId, bool enabled);
  bool sourceGroupEnabled(int sourceGroupId);
  int sourceGroupTotal() const { return static_cast<int>(sourceGroupTotal_); }

  // Decodes the file (a relative path is looked up in the bundle) into the sound id's buffer.
  bool loadBuffer(int soundId, const std::string& filePath);
  // Uploads PCM data into the sound id's buffer, growing the table when needed.
  bool loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size, ALsizei freq);
  // Decodes the requests on a background thread; each buffer is filled on the main run loop, which
  // posts kCDN_AsynchLoadComplete after the last.
  void loadBuffersAsynchronously(canvas::CCArray* loadRequests);
  bool unloadBuffer(int soundId);
  bool validateBufferId(int soundId);
  float bufferDurationInSeconds(int soundId);
  ALsizei bufferSizeInBytes(int soundId);
  ALsizei bufferFrequencyInHertz(int soundId);

  float masterGain();
  void setMasterGain(float gain);
  bool mute() override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabled) override;

  ALCcontext* openALContext() const { return context; }
  ALenum lastErrorCode() const { return lastErrorCode_; }
  bool functioning() const { return functioning_; }
  bool getGainWorks() const { return getGainWorks_; }
  int sourceTotal() const { return sourceTotal_; }
  int bufferTotalCount() const { return bufferTotal; }
  float asynchLoadProgress() const { return asynchLoadProgress_.load(); }
  void setAsynchLoadProgress(float progress) { asynchLoadProgress_.store(progress); }
  void _dumpSourceGroupsInfo() {}

  // Sound-source handles (CDSoundSource).
  // An autoreleased handle that reserves one source of the group, or null.
  CDSoundSource* soundSourceForSound(int soundId, int sourceGroupId);
  bool _soundSourceAttachToBuffer(CDSoundSource* soundSource, int soundId);
  void _lockSource(int sourceIndex, bool lock);
  void _soundSourcePreRelease(CDSoundSource* soundSource);

 private:
  bool _initOpenAL();
  void _generateBuffers(int startIndex, int endIndex);
  void _generateSources();
  void _testGetGain();
  void _freeSourceGroups();
  // The index of the source to use for the group, or CD_SOUND_NO_SOURCE.
  int _getSourceIndexForSourceGroup(int sourceGroupId);
  bool _sourceIsPlaying(ALuint sourceId);

  std::vector<_bufferInfo> _buffers;
  _sourceInfo _sources[CD_SOURCE_LIMIT];
  std::vector<_sourceGroup> _sourceGroups;
  ALCcontext* context = nullptr;
  uint64_t sourceGroupTotal_ = 0;
  float _preMuteGain = 1.0f;
  std::mutex _mutexBufferLoad;  // held by every buffer upload
  bool mute_ = false;
  bool enabled_ = false;
  ALenum lastErrorCode_ = AL_NO_ERROR;
  bool functioning_ = false;
  std::atomic<float> asynchLoadProgress_{0.0f};
  bool getGainWorks_ = false;
  int sourceTotal_ = 0;
  int bufferTotal = 0;
  std::mutex asynchLock_;  // the lock taken around starting an asynchronous load
};

}  // namespace Chime
