// A clock moved by hand.
#include "host/foundation/ManualClock.h"

#include <cmath>

namespace host {

void ManualClock::advance(double seconds) {
  // llround rounds halfway values away from zero. For example, -0.5 s becomes -500000 µs and 0.25
  // s becomes 250000 µs.
  advanceMicroseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

void ManualClock::advanceMicroseconds(int64_t microseconds) {
  // fetch_add makes advances from several threads all add up; none overwrites another.
  now_.fetch_add(microseconds, std::memory_order_acq_rel);
}

void ManualClock::setMicroseconds(int64_t microseconds) {
  now_.store(microseconds, std::memory_order_release);
}

}  // namespace host
