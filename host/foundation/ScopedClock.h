// Installs a clock for a scope (tests install a manual clock this way).
#pragma once

#include "host/foundation/Clock.h"

namespace host {

// Installs a clock for the lifetime of this object and restores the previous one afterwards.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock) : previous_(Clock::install(&clock)) {}
  ~ScopedClock() { Clock::install(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace host
