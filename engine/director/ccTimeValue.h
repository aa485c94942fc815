// Frame timing: a wall-clock reading (seconds and microseconds) from the installed host clock,
// and the process-wide count of GL draw calls shown by the statistics display.
#pragma once

#include <cstdint>

namespace canvas {

struct ccTimeValue {
  int64_t tv_sec;
  int32_t tv_usec;
};

// Fills the record from the clock; a null record is left alone. Always 0.
int ccGetTimeValue(ccTimeValue* tv);

// Every GL draw call of the engine adds 1; the statistics display shows it and resets it.
extern uint32_t ccDrawCallCount;

}  // namespace canvas
