// The audio session: the app's audio category, whether it is active, whether another app's
// audio plays, the output route, and interruptions (a call or an alarm taking the sound away).
// On Linux nothing outside the process changes these; the session keeps them, answers them, and
// lets tests (or a desktop integration) script other audio, the route, failures and interruptions.
// Main thread only, except the sleep used by retrying callers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

class AudioSessionDelegate {
 public:
  virtual ~AudioSessionDelegate() = default;
  virtual void beginInterruption() {}
  virtual void endInterruption() {}
};

class AudioSession {
 public:
  // Categories: mixes with other audio / silences other audio / playback / playback and recording.
  static constexpr const char* kCategoryAmbient = "Ambient";
  static constexpr const char* kCategorySoloAmbient = "SoloAmbient";
  static constexpr const char* kCategoryPlayback = "Playback";
  static constexpr const char* kCategoryPlayAndRecord = "PlayAndRecord";

  // The one session of the process, created on first use.
  static AudioSession& shared();

  void setDelegate(AudioSessionDelegate* delegate) { delegate_ = delegate; }  // not retained
  AudioSessionDelegate* delegate() const { return delegate_; }

  // False (with a reason in error) when the category is unknown or a failure was scripted.
  bool setCategory(const std::string& category, std::string* error = nullptr);
  const std::string& category() const { return category_; }
  // False (with a reason) while scripted activation failures remain.
  bool setActive(bool active, std::string* error = nullptr);
  bool isActive() const { return active_; }

  // Non-zero while another application's audio plays.
  uint32_t otherAudioIsPlaying() const { return otherAudioPlaying_ ? 1u : 0u; }
  // The current output route ("Speaker" by default; empty when there is none).
  const std::string& audioRoute() const { return route_; }

  // Delivers an interruption to the delegate, then to every interruption observer.
  void beginInterruption();
  void endInterruption();

  // Observers of interruptions (long-audio players); the owner removes itself before it dies.
  using InterruptionHandler = std::function<void(bool began)>;
  void addInterruptionObserver(const void* owner, InterruptionHandler handler);
  void removeInterruptionObserver(const void* owner);

  // Blocks the calling thread (callers that retry wait this way; tests install their own).
  void sleep(double seconds);
  using SleepFunction = std::function<void(double seconds)>;
  void setSleepFunction(SleepFunction sleep);  // an empty function restores the real sleep

  // Scripting for tests.
  void setOtherAudioPlaying(bool playing) { otherAudioPlaying_ = playing; }
  void setAudioRoute(const std::string& route) { route_ = route; }
  void failNextActivations(int count) { activationFailures_ = count; }
  void failCategoryChanges(bool fail) { categoryFails_ = fail; }
  // Back to the state of a fresh process (delegate and observers included).
  void reset();

 private:
  AudioSession();

  AudioSessionDelegate* delegate_ = nullptr;
  std::string category_;
  bool active_ = false;
  bool otherAudioPlaying_ = false;
  std::string route_;
  int activationFailures_ = 0;
  bool categoryFails_ = false;
  std::vector<std::pair<const void*, InterruptionHandler>> observers_;
  SleepFunction sleep_;
};

}  // namespace host
