// Frame timing on the host clock.
#include "engine/director/ccTimeValue.h"

#include "host/foundation/Clock.h"

namespace canvas {

uint32_t ccDrawCallCount = 0;

int ccGetTimeValue(ccTimeValue* tv) {
  if (!tv) return 0;
  int64_t micros = host::Clock::current().nowMicroseconds();
  int64_t seconds = micros / 1000000;
  int64_t rest = micros % 1000000;
  if (rest < 0) {  // keep microseconds in 0..999999 before 1970 too
    rest += 1000000;
    seconds -= 1;
  }
  tv->tv_sec = seconds;
  tv->tv_usec = static_cast<int32_t>(rest);
  return 0;
}

}  // namespace canvas
