// A targeted touch handler.
#include "engine/touch/CCTargetedTouchHandler.h"

namespace canvas {

// claimedTouches_ stays null until init succeeds, and the destructor checks for that.
CCTargetedTouchHandler::CCTargetedTouchHandler() : swallowsTouches_(false), claimedTouches_(nullptr) {}

CCTargetedTouchHandler::~CCTargetedTouchHandler() {
  if (claimedTouches_) claimedTouches_->release();
}

// Same pattern as the standard handler: released on a failed init, otherwise autoreleased, so it
// must be retained to outlive the pool.
CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority,
                                                                    bool swallow) {
  CCTargetedTouchHandler* handler = new CCTargetedTouchHandler();
  if (!handler->initWithDelegate(delegate, priority, swallow)) {
    handler->release();
    return nullptr;
  }
  handler->autorelease();
  return handler;
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallow) {
  if (!CCTouchHandler::initWithDelegate(delegate, priority)) return false;
  // The set is made only after base init succeeds; a failed init leaves it null, which the
  // destructor allows.
  claimedTouches_ = new CCSet();
  swallowsTouches_ = swallow;
  return true;
}

}  // namespace canvas
