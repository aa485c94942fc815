// One long-audio channel (music): a file played by the host's long-audio player, with volume,
// mute, enable, loops and pause state kept across reloads. A file that cannot be played leaves
// the channel without a player; every transport call then does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/CDAudioInterruptProtocol.h"
#include "engine/base/CCObject.h"
#include "host/audio/LongAudioPlayer.h"

namespace Chime {

class CDLongAudioSource;

// Messages a long-audio source sends to its delegate; both are optional.
class CDLongAudioSourceDelegate {
 public:
  virtual ~CDLongAudioSourceDelegate() = default;
  // The player reached the end of its last loop.
  virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource* /*audioSource*/) {}
  // A new file was loaded successfully.
  virtual void cdAudioSourceFileDidChange(CDLongAudioSource* /*audioSource*/) {}
};

class CDLongAudioSource : public canvas::CCObject,
                          public CDAudioInterruptProtocol,
                          public host::LongAudioPlayerDelegate {
 public:
  CDLongAudioSource() = default;
  ~CDLongAudioSource() override;
  bool init();

  // Loads the file (a relative path is looked up in the bundle); loading the path already loaded
  // only pauses and rewinds.
  void load(const std::string& filePath);
  void play();
  void stop();
  void pause();
  void resume();
  void rewind();
  bool isPlaying();

  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabled) override;
  int64_t numberOfLoops() const { return numberOfLoops_; }
  void setNumberOfLoops(int64_t loops);

  host::LongAudioPlayer* audioSourcePlayer() const { return audioSourcePlayer_.get(); }
  const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }
  CDLongAudioSourceDelegate* delegate() const { return delegate_; }
  void setDelegate(CDLongAudioSourceDelegate* delegate) { delegate_ = delegate; }  // not retained
  bool backgroundMusic() const { return backgroundMusic_; }
  void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }
  bool paused() const { return paused_; }
  bool systemPaused() const { return systemPaused_; }
  void setSystemPaused(bool value) { systemPaused_ = value; }
  double systemPauseLocation() const { return systemPauseLocation_; }
  void setSystemPauseLocation(double seconds) { systemPauseLocation_ = seconds; }
  int state() const { return state_; }

  // The player's messages.
  void audioPlayerDidFinishPlaying(host::LongAudioPlayer* player, bool successfully) override;
  void audioPlayerBeginInterruption(host::LongAudioPlayer* player) override;
  void audioPlayerEndInterruption(host::LongAudioPlayer* player) override;

 private:
  std::unique_ptr<host::LongAudioPlayer> audioSourcePlayer_;
  std::string audioSourceFilePath_;
  int64_t numberOfLoops_ = 0;
  float volume_ = 1.0f;
  CDLongAudioSourceDelegate* delegate_ = nullptr;  // not retained
  bool mute_ = false;
  bool enabled_ = true;
  bool backgroundMusic_ = false;
  bool paused_ = false;
  bool systemPaused_ = false;
  double systemPauseLocation_ = 0.0;
  int state_ = 0;  // 0 before the first load, 1 after
};

}  // namespace Chime
