// The process-wide clock slot.
#include "host/foundation/Clock.h"

#include <atomic>

#include "host/foundation/RealClock.h"

namespace host {
namespace {
RealClock& realClock() {
  static RealClock clock;
  return clock;
}
// Null in the slot stands for the real clock.
std::atomic<Clock*>& slot() {
  static std::atomic<Clock*> installed{nullptr};
  return installed;
}
}  // namespace

Clock& Clock::current() {
  Clock* c = slot().load(std::memory_order_acquire);
  // The acquire load pairs with the exchange in install, so a clock installed on another thread is
  // seen fully built.
  return c ? *c : realClock();
}

Clock* Clock::install(Clock* clock) {
  Clock* previous = slot().exchange(clock, std::memory_order_acq_rel);
  // An empty previous slot is returned as the real clock, never as null.
  return previous ? previous : &realClock();
}

}  // namespace host
