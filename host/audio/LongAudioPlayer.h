// A player for one long sound file (music): decoded as it plays through libsndfile and sent to an
// AudioOutput. Load fails (null and an error text) when the file cannot be opened or decoded.
// Finished and interruption callbacks reach the delegate on the main thread (host::RunLoop).
// Controls are for the main thread; the output's thread only renders.
#pragma once

#include <memory>
#include <string>

namespace host {

class LongAudioPlayer;

class LongAudioPlayerDelegate {
 public:
  virtual ~LongAudioPlayerDelegate() = default;
  virtual void audioPlayerDidFinishPlaying(LongAudioPlayer* /*player*/, bool /*successfully*/) {}
  virtual void audioPlayerBeginInterruption(LongAudioPlayer* /*player*/) {}
  virtual void audioPlayerEndInterruption(LongAudioPlayer* /*player*/) {}
};

class LongAudioPlayer {
 public:
  static std::unique_ptr<LongAudioPlayer> createWithContentsOfFile(const std::string& path,
                                                                   std::string* error = nullptr);
  ~LongAudioPlayer();
  LongAudioPlayer(const LongAudioPlayer&) = delete;
  LongAudioPlayer& operator=(const LongAudioPlayer&) = delete;

  // Opens the output ahead of play; false when no output can be had.
  bool prepareToPlay();
  // Starts or continues from the current time; false when no output can be had.
  bool play();
  // Stops where it is.
  void pause();
  // Stops where it is and gives the output back (the current time is kept).
  void stop();
  bool isPlaying() const;

  double currentTime() const;
  void setCurrentTime(double seconds);
  double duration() const;
  int sampleRate() const;
  int channels() const;

  float volume() const;
  void setVolume(float volume);
  // -1 repeats forever, 0 plays once, n plays n + 1 times.
  long numberOfLoops() const;
  void setNumberOfLoops(long loops);

  void setDelegate(LongAudioPlayerDelegate* delegate);  // not retained
  LongAudioPlayerDelegate* delegate() const;

  struct State;

 private:
  explicit LongAudioPlayer(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace host
