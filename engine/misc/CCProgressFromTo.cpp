// The progress action.
#include "engine/misc/CCProgressFromTo.h"

#include "engine/base/CCLog.h"
#include "engine/misc/CCProgressTimer.h"

namespace canvas {

CCProgressFromTo::CCProgressFromTo() : to_(0), from_(0) {}

CCProgressFromTo* CCProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  CCProgressFromTo* action = new CCProgressFromTo();
  action->initWithDuration(duration, fromPercentage, toPercentage);
  action->autorelease();
  return action;
}

bool CCProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
  CCActionInterval::initWithDuration(duration);
  from_ = fromPercentage;
  to_ = toPercentage;
  return true;
}

CCObject* CCProgressFromTo::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCProgressFromTo* copy = copyObject<CCProgressFromTo>(copyTarget, local);
  // The copy is initialised with this action's duration and both endpoints, so it restarts from
  // from_.
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, from_, to_);
  return copy;
}

void CCProgressFromTo::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // This only logs. The action still runs, and update leaves a target that is not a timer
  // untouched.
  if (!dynamic_cast<CCProgressTimer*>(node))
    CCLog("Progress action: the target is not a progress timer; it stays as it is");
}

// Linear interpolation: going from 20 to 80, t = 0.25 sets 35. The timer clamps any result outside
// 0..100.
void CCProgressFromTo::update(float t) {
  // Any other target is left alone rather than misread as a timer.
  if (CCProgressTimer* timer = dynamic_cast<CCProgressTimer*>(target_))
    timer->setPercentage(from_ + (to_ - from_) * t);
}

// Swaps the endpoints and keeps the duration, so 20→80 reverses to 80→20.
CCActionInterval* CCProgressFromTo::reverse() { return CCProgressFromTo::create(duration_, to_, from_); }

}  // namespace canvas
