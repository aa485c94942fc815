// A handler asked about each touch on its own: it follows only the touches it claimed when they
// began, and a swallowing one hides them from every handler after it.
#pragma once

#include "engine/base/CCSet.h"
#include "engine/touch/CCTouchHandler.h"

namespace canvas {

class CCTargetedTouchHandler : public CCTouchHandler {
 public:
  CCTargetedTouchHandler();
  ~CCTargetedTouchHandler() override;

  // A new autoreleased handler; null when the delegate is unusable.
  static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority, bool swallow);
  bool initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallow);

  bool isSwallowsTouches() const { return swallowsTouches_; }
  void setSwallowsTouches(bool swallow) { swallowsTouches_ = swallow; }
  // The touches claimed and not yet ended or cancelled.
  CCSet* getClaimedTouches() const { return claimedTouches_; }

 private:
  using CCTouchHandler::initWithDelegate;

  bool swallowsTouches_;
  CCSet* claimedTouches_;  // owned
};

}  // namespace canvas
