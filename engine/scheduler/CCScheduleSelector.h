// The timer callback type: a member function of a CCObject subclass taking the seconds elapsed.
#pragma once

#include "engine/base/CCObject.h"

namespace canvas {

typedef void (CCObject::*CCScheduleSelector)(float);

// Turns a member function of a subclass into a CCScheduleSelector.
#define schedule_selector(_SELECTOR) static_cast<canvas::CCScheduleSelector>(&_SELECTOR)

// Repeat count of a timer that runs until it is unscheduled.
constexpr unsigned int kRepeatForeverCount = 0xFFFFFFFEu;
// Update priority of the action manager: before every other per-frame update.
constexpr int kCCPriorityEngine = -2147483647 - 1;

}  // namespace canvas
