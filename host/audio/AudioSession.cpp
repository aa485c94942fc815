// The audio-session stand-in.
#include "host/audio/AudioSession.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "host/foundation/Log.h"

namespace host {

// The first call builds the session, and a function-local static is initialized once even if
// threads race; the pointer is never deleted, so the session still answers during static
// destruction.
AudioSession& AudioSession::shared() {
  static AudioSession* session = new AudioSession();  // lives for the process
  return *session;
}

// The constructor and reset share one set of defaults: SoloAmbient, inactive, no other audio,
// route "Speaker", no scripted failures, no delegate or observers, real sleep.
AudioSession::AudioSession() { reset(); }

void AudioSession::reset() {
  delegate_ = nullptr;
  category_ = kCategorySoloAmbient;
  active_ = false;
  otherAudioPlaying_ = false;
  route_ = "Speaker";
  activationFailures_ = 0;
  categoryFails_ = false;
  observers_.clear();
  sleep_ = nullptr;
}

bool AudioSession::setCategory(const std::string& category, std::string* error) {
  const bool known = category == kCategoryAmbient || category == kCategorySoloAmbient ||
                     category == kCategoryPlayback || category == kCategoryPlayAndRecord;
  // An unknown name is reported ahead of a scripted failure, and on either failure category_ keeps
  // its old value; setCategory("Foo") returns false with "unknown category Foo".
  if (!known || categoryFails_) {
    if (error) *error = known ? "the category cannot be changed now" : "unknown category " + category;
    return false;
  }
  category_ = category;
  return true;
}

bool AudioSession::setActive(bool active, std::string* error) {
  // Each scripted failure is used up by one call, activating or not, and leaves active_ as it was;
  // after failNextActivations(2) the third call succeeds.
  if (activationFailures_ > 0) {
    --activationFailures_;
    if (error) *error = "the session cannot change its activity now";
    return false;
  }
  active_ = active;
  return true;
}

void AudioSession::beginInterruption() {
  if (delegate_) delegate_->beginInterruption();
  // Handlers run on a copy, so one that removes itself (or another) mid-delivery cannot break the
  // loop; a handler removed during delivery still gets this one.
  auto observers = observers_;  // an observer may remove itself
  for (auto& o : observers) o.second(true);
}

void AudioSession::endInterruption() {
  if (delegate_) delegate_->endInterruption();
  auto observers = observers_;
  for (auto& o : observers) o.second(false);
}

void AudioSession::addInterruptionObserver(const void* owner, InterruptionHandler handler) {
  observers_.emplace_back(owner, std::move(handler));
}

void AudioSession::removeInterruptionObserver(const void* owner) {
  // Every entry of the owner goes, so an owner that registered twice is fully removed.
  for (auto it = observers_.begin(); it != observers_.end();) {
    if (it->first == owner) it = observers_.erase(it);
    else ++it;
  }
}

void AudioSession::sleep(double seconds) {
  if (sleep_) {
    sleep_(seconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void AudioSession::setSleepFunction(SleepFunction sleep) { sleep_ = std::move(sleep); }

}  // namespace host
