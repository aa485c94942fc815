// Stands in for the display link: calls back on the run loop once every N refreshes of a 60 Hz
// display. It may be destroyed or stopped from inside its own callback.
#pragma once

#include <functional>
#include <memory>

#include "host/foundation/RunLoop.h"

namespace host {

class FrameDriver {
 public:
  using Callback = std::function<void()>;

  // Refresh rate of the display being imitated.
  static constexpr double kRefreshRate = 60.0;

  // Not started; the loop must outlive the driver.
  FrameDriver(RunLoop& loop, Callback callback);
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // Refreshes per callback (1 = every 1/60 s, 15 = every 0.25 s); values below 1 count as 1,
  // as a display link treats them. A running driver restarts with the new interval.
  void setFrameInterval(int refreshes);
  int frameInterval() const { return interval_; }

  // Starts (or restarts) the callbacks; the first comes one interval from now.
  void start();
  // Stops the callbacks; start() resumes them.
  void invalidate();
  bool isRunning() const { return timer_ != 0; }

 private:
  struct State {
    Callback callback;
    bool alive = true;
  };

  RunLoop& loop_;
  std::shared_ptr<State> state_;
  RunLoop::TimerId timer_ = 0;
  int interval_ = 1;
};

}  // namespace host
