// Wall-clock timing for benchmarks: milliseconds from a steady clock, and a stopwatch that adds up
// the time of one phase over many frames. Header-only.
#pragma once

#include <chrono>

namespace bench {

inline double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Adds up the time between start() and stop() over the measured frames.
class PhaseTimer {
 public:
  void start() { began_ = nowMs(); }
  void stop() { total_ += nowMs() - began_; }
  void reset() { total_ = 0; }
  double total() const { return total_; }

 private:
  double began_ = 0;
  double total_ = 0;
};

}  // namespace bench
