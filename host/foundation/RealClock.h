// The system's wall clock (std::chrono::system_clock), the default clock.
#pragma once

#include "host/foundation/Clock.h"

namespace host {

class RealClock : public Clock {
 public:
  int64_t nowMicroseconds() const override;
};

}  // namespace host
