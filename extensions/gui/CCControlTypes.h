// The value types shared by the GUI controls: control states, control events (one bit each) and
// the handler type that the target-action table calls.
#pragma once

#include <cstdint>

#include "engine/base/CCObject.h"

namespace canvas {
namespace extension {

// A control's state: a single value, not a mask.
typedef int32_t CCControlState;
constexpr CCControlState CCControlStateNormal = 1;
constexpr CCControlState CCControlStateHighlighted = 2;
constexpr CCControlState CCControlStateDisabled = 4;

// A mask of control events; each event is one bit. Only bits 0 to 8 are ever dispatched.
typedef uint32_t CCControlEvent;
constexpr CCControlEvent CCControlEventTouchDown = 1u << 0;
constexpr CCControlEvent CCControlEventTouchDragInside = 1u << 1;
constexpr CCControlEvent CCControlEventTouchDragOutside = 1u << 2;
constexpr CCControlEvent CCControlEventTouchDragEnter = 1u << 3;
constexpr CCControlEvent CCControlEventTouchDragExit = 1u << 4;
constexpr CCControlEvent CCControlEventTouchUpInside = 1u << 5;
constexpr CCControlEvent CCControlEventTouchUpOutside = 1u << 6;
constexpr CCControlEvent CCControlEventTouchCancel = 1u << 7;
// Number of event bits the dispatcher walks (bit 8 has no name but is still walked).
constexpr int kCCControlEventTotalNumber = 9;

// A member function of the target taking the sender and the single event bit it was added for.
typedef void (CCObject::*SEL_CCControlHandler)(CCObject* sender, CCControlEvent event);

// Turns a member function of a subclass into a control handler.
#define cccontrol_selector(_SELECTOR) static_cast<canvas::extension::SEL_CCControlHandler>(&_SELECTOR)

}  // namespace extension
}  // namespace canvas
