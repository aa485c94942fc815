// The one source of time for the whole system: wall-clock time in microseconds since the Unix
// epoch, read from the installed clock (the real one unless a test installs a manual one).
#pragma once

#include <cstdint>

namespace host {

class Clock {
 public:
  virtual ~Clock() = default;

  // Microseconds since 1970-01-01 00:00:00 UTC. A wall clock: it may step backwards.
  virtual int64_t nowMicroseconds() const = 0;

  // The same reading in seconds.
  double nowSeconds() const { return static_cast<double>(nowMicroseconds()) / 1e6; }

  // The clock everything reads; the real clock until another is installed.
  static Clock& current();

  // Installs a clock (not owned; it must outlive its installation) and returns the previous one;
  // nullptr restores the real clock. Safe from any thread.
  static Clock* install(Clock* clock);
};

}  // namespace host
