// Shared set-up of the view-layer tests: a manual clock installed for the test and a helper that
// advances it and runs one pass of the main run loop.
#pragma once

#include <string>
#include <vector>

#include "host/foundation/ManualClock.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/ScopedClock.h"

namespace uitest {

struct ClockFixture {
  host::ManualClock clock;
  host::ScopedClock scoped{clock};

  ClockFixture() { host::RunLoop::main().runOnce(); }
  // Moves the clock and runs what came due.
  void tick(double seconds) {
    clock.advance(seconds);
    host::RunLoop::main().runOnce();
  }
  // Lets everything pending finish (far beyond any animation of the tests).
  ~ClockFixture() {
    for (int i = 0; i < 3; ++i) tick(10);
  }
};

}  // namespace uitest
