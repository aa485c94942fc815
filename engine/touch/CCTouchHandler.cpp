// A touch handler.
#include "engine/touch/CCTouchHandler.h"

#include "engine/base/CCLog.h"

namespace canvas {

// Starts with no delegate, so the destructor has nothing to release.
CCTouchHandler::CCTouchHandler() : delegate_(nullptr), priority_(0), enabledSelectors_(0) {}

CCTouchHandler::~CCTouchHandler() {
  // Balances the retain in initWithDelegate; delegate_ is set only after that cast succeeded.
  if (delegate_) dynamic_cast<CCObject*>(delegate_)->release();
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
  // A null delegate, or one that is not a CCObject, casts to null and is refused before anything
  // is retained.
  CCObject* object = dynamic_cast<CCObject*>(delegate);
  if (!object) {
    CCLog("Touch: a touch delegate must be a CCObject");
    return false;
  }
  object->retain();
  delegate_ = delegate;
  priority_ = priority;
  enabledSelectors_ = 0;
  return true;
}

}  // namespace canvas
