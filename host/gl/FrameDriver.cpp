// The frame driver: a repeating run-loop timer whose callback outlives the driver if need be.
#include "host/gl/FrameDriver.h"

namespace host {

FrameDriver::FrameDriver(RunLoop& loop, Callback callback) : loop_(loop), state_(std::make_shared<State>()) {
  state_->callback = std::move(callback);
}

FrameDriver::~FrameDriver() {
  // The run loop holds the timer's callback while it runs, and the callback holds the state,
  // so clearing alive here is what keeps a callback that destroyed us from touching us again.
  state_->alive = false;
  invalidate();
}

void FrameDriver::setFrameInterval(int refreshes) {
  interval_ = refreshes < 1 ? 1 : refreshes;
  if (isRunning()) start();
}

void FrameDriver::start() {
  invalidate();
  std::shared_ptr<State> state = state_;
  timer_ = loop_.addTimer(interval_ / kRefreshRate, true, [state] {
    std::shared_ptr<State> keep = state;
    if (keep->alive && keep->callback) keep->callback();
  });
}

void FrameDriver::invalidate() {
  if (timer_ != 0) loop_.cancelTimer(timer_);
  timer_ = 0;
}

}  // namespace host
