// Back eases: dip below 0 before moving in, or overshoot 1 before settling.
#include "engine/actions/CCEaseBack.h"

#include <cmath>

namespace canvas {

namespace {
constexpr float kOvershoot = 1.70158f;
constexpr float kOvershootPlusOne = 2.70158f;
}  // namespace

CCEaseBackIn* CCEaseBackIn::create(CCActionInterval* action) {
  CCEaseBackIn* ease = new CCEaseBackIn();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

CCObject* CCEaseBackIn::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseBackIn* copy = copyObject<CCEaseBackIn>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

// t²((s + 1)t − s) is 0 at 0 and 1 at 1 but dips below 0 first: at t = 0.3 it gives about -0.080.
void CCEaseBackIn::update(float t) { innerAction_->update(t * t * (kOvershootPlusOne * t - kOvershoot)); }

// An ease-in reversed becomes an ease-out around the reversed inner action, so the motion plays
// back mirrored.
CCActionEase* CCEaseBackIn::reverse() { return CCEaseBackOut::create(innerAction_->reverse()); }

CCEaseBackOut* CCEaseBackOut::create(CCActionInterval* action) {
  CCEaseBackOut* ease = new CCEaseBackOut();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

CCObject* CCEaseBackOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseBackOut* copy = copyObject<CCEaseBackOut>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseBackOut::update(float t) {
  // The mirror of the ease-in: t = 0 gives -1 + 1 = 0, and at t = 0.7 the value overshoots to
  // about 1.080.
  float u = t - 1.0f;
  innerAction_->update(u * u * (kOvershootPlusOne * u + kOvershoot) + 1.0f);
}

CCActionEase* CCEaseBackOut::reverse() { return CCEaseBackIn::create(innerAction_->reverse()); }

}  // namespace canvas
