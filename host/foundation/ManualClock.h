// A clock that moves only when told to: tests install it and advance it instead of sleeping.
#pragma once

#include <atomic>

#include "host/foundation/Clock.h"

namespace host {

class ManualClock : public Clock {
 public:
  // Starts at the given reading (default: 2023-11-14 22:13:20 UTC, an arbitrary fixed day).
  explicit ManualClock(int64_t startMicroseconds = 1700000000000000LL) : now_(startMicroseconds) {}

  int64_t nowMicroseconds() const override { return now_.load(std::memory_order_acquire); }

  // Moves the clock by the given time, rounded to the nearest microsecond; negative steps
  // move it backwards (a wall clock can be set back).
  void advance(double seconds);
  void advanceMicroseconds(int64_t microseconds);
  void setMicroseconds(int64_t microseconds);

 private:
  std::atomic<int64_t> now_;
};

}  // namespace host
