// The waiting action.
#include "engine/actions/CCDelayTime.h"

namespace canvas {

CCDelayTime* CCDelayTime::create(float duration) {
  CCDelayTime* action = new CCDelayTime();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

CCObject* CCDelayTime::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCDelayTime* copy = copyObject<CCDelayTime>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  return copy;
}

// Nothing to apply: the wait is the duration that CCActionInterval counts.
void CCDelayTime::update(float) {}

// A wait has no direction, so its reverse is a new wait of the same length.
CCDelayTime* CCDelayTime::reverse() { return create(duration_); }

}  // namespace canvas
