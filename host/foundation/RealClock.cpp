// The system's wall clock.
#include "host/foundation/RealClock.h"

#include <chrono>

namespace host {

int64_t RealClock::nowMicroseconds() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace host
