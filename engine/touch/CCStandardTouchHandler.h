// A handler that receives the whole set of touches of each phase that nobody swallowed.
#pragma once

#include "engine/touch/CCTouchHandler.h"

namespace canvas {

class CCStandardTouchHandler : public CCTouchHandler {
 public:
  // A new autoreleased handler; null when the delegate is unusable.
  static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
};

}  // namespace canvas
