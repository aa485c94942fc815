// One scheduled callback: a member function of a target called every interval seconds, after an
// optional first delay, a limited number of times or forever. Fired only by CCScheduler's tick.
#pragma once

#include "engine/base/CCObject.h"
#include "engine/scheduler/CCScheduleSelector.h"

namespace canvas {

class CCScheduler;

class CCTimer : public CCObject {
 public:
  CCTimer();
  ~CCTimer() override;

  // Sets up an unarmed timer. The scheduler is the one the timer unschedules itself from when
  // its repeats are used up (not retained). Always true.
  bool initWithTarget(CCScheduler* scheduler, CCObject* target, CCScheduleSelector selector, float interval,
                      unsigned int repeat, float delay);

  // The firing step (see CCScheduler::update).
  void update(float dt) override;

  CCScheduleSelector getSelector() const { return selector_; }
  float getInterval() const { return interval_; }
  void setInterval(float interval) { interval_ = interval; }

 private:
  CCScheduler* scheduler_;  // not retained
  CCObject* target_;        // not retained: the timer element retains it
  float elapsed_;           // -1 until the first tick arms the timer
  bool runForever_;
  bool useDelay_;
  unsigned int timesExecuted_;
  unsigned int repeat_;
  float delay_;
  float interval_;
  CCScheduleSelector selector_;
};

}  // namespace canvas
