// Timing for benchmarks: wall-clock milliseconds from a steady clock, the calling thread's CPU
// milliseconds, and a stopwatch that adds up the time of one phase over many frames. Header-only.
#pragma once

#include <time.h>

#include <chrono>

namespace bench {

inline double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread: what the engine itself spends, whatever else the machine runs.
inline double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Adds up the time between start() and stop() over the measured frames: the thread's CPU time,
// or wall time for a phase that waits (the present waits for the rasteriser's threads).
class PhaseTimer {
 public:
  explicit PhaseTimer(bool cpuTime = true) : cpuTime_(cpuTime) {}
  void start() { began_ = now(); }
  void stop() { total_ += now() - began_; }
  void reset() { total_ = 0; }
  double total() const { return total_; }

 private:
  double now() const { return cpuTime_ ? threadCpuMs() : nowMs(); }
  bool cpuTime_;
  double began_ = 0;
  double total_ = 0;
};

}  // namespace bench
