// Firing rules of a timer: the arming tick, the first delay with its carried excess, the repeat count.
#include "engine/scheduler/CCTimer.h"

#include "engine/scheduler/CCScheduler.h"

namespace canvas {

CCTimer::CCTimer()
    : scheduler_(nullptr),
      target_(nullptr),
      elapsed_(-1),
      runForever_(false),
      useDelay_(false),
      timesExecuted_(0),
      repeat_(0),
      delay_(0),
      interval_(0),
      selector_(nullptr) {}

CCTimer::~CCTimer() = default;

bool CCTimer::initWithTarget(CCScheduler* scheduler, CCObject* target, CCScheduleSelector selector,
                             float interval, unsigned int repeat, float delay) {
  scheduler_ = scheduler;
  target_ = target;
  selector_ = selector;
  elapsed_ = -1;
  interval_ = interval;
  delay_ = delay;
  useDelay_ = delay > 0.0f;
  repeat_ = repeat;
  runForever_ = repeat == kRepeatForeverCount;
  timesExecuted_ = 0;
  return true;
}

void CCTimer::update(float dt) {
  if (elapsed_ == -1) {
    // The first tick only arms the timer; its delta is not counted.
    elapsed_ = 0;
    timesExecuted_ = 0;
    return;
  }
  elapsed_ += dt;
  if (runForever_ && !useDelay_) {
    if (elapsed_ >= interval_) {
      if (target_ && selector_) (target_->*selector_)(elapsed_);
      elapsed_ = 0;
    }
    return;
  }
  if (useDelay_) {
    if (elapsed_ >= delay_) {
      if (target_ && selector_) (target_->*selector_)(elapsed_);
      elapsed_ -= delay_;  // the excess carries into the next period
      timesExecuted_ += 1;
      useDelay_ = false;
    }
  } else if (elapsed_ >= interval_) {
    if (target_ && selector_) (target_->*selector_)(elapsed_);
    elapsed_ = 0;  // the excess is dropped
    timesExecuted_ += 1;
  }
  if (!runForever_ && timesExecuted_ > repeat_ && scheduler_)
    scheduler_->unscheduleSelector(selector_, target_);
}

}  // namespace canvas
