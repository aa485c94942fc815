// Exponential eases: powers of two, pinned to exactly 0 and 1 at the ends (the curves alone stop
// short of them: 0.999 on the way in, 0.9995 both ways).
#include "engine/actions/CCEaseExponential.h"

#include <cmath>

namespace canvas {

CCEaseExponentialIn* CCEaseExponentialIn::create(CCActionInterval* action) {
  CCEaseExponentialIn* ease = new CCEaseExponentialIn();
  // A failed init releases the new ease and gives null.
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

CCObject* CCEaseExponentialIn::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseExponentialIn* copy = copyObject<CCEaseExponentialIn>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseExponentialIn::update(float t) {
  // Without the pinning t = 0 would give 2^-10 − 0.001 ≈ -0.00002; at t = 0.5 the value is 0.03125
  // − 0.001 = 0.03025.
  innerAction_->update(t == 0.0f ? 0.0f : t == 1.0f ? 1.0f : exp2f(10.0f * (t - 1.0f)) - 0.001f);
}

CCActionEase* CCEaseExponentialIn::reverse() { return CCEaseExponentialOut::create(innerAction_->reverse()); }

CCEaseExponentialOut* CCEaseExponentialOut::create(CCActionInterval* action) {
  CCEaseExponentialOut* ease = new CCEaseExponentialOut();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

CCObject* CCEaseExponentialOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseExponentialOut* copy = copyObject<CCEaseExponentialOut>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseExponentialOut::update(float t) {
  // Only t = 1 needs pinning: at t = 0 the curve is 1 − 2^0 = 0 already, while at t = 1 it would
  // be about 0.99902.
  innerAction_->update(t == 1.0f ? 1.0f : 1.0f - exp2f(-10.0f * t));
}

CCActionEase* CCEaseExponentialOut::reverse() { return CCEaseExponentialIn::create(innerAction_->reverse()); }

CCEaseExponentialInOut* CCEaseExponentialInOut::create(CCActionInterval* action) {
  CCEaseExponentialInOut* ease = new CCEaseExponentialInOut();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

CCObject* CCEaseExponentialInOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseExponentialInOut* copy = copyObject<CCEaseExponentialInOut>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseExponentialInOut::update(float t) {
  // Both ends pass through exactly; the halves below would miss them slightly.
  if (t == 0.0f || t == 1.0f) {
    innerAction_->update(t);
    return;
  }
  // u runs over (0, 2): below 1 the ease-in half, from 1 the ease-out half, each scaled by 0.5; t
  // = 0.25 gives 0.5 · 2^-5 = 0.015625 and t = 0.5 gives 0.5.
  float u = t * 2.0f;
  float e = u < 1.0f ? 0.5f * exp2f(10.0f * (u - 1.0f)) : 0.5f * (2.0f - exp2f(-10.0f * (u - 1.0f)));
  innerAction_->update(e);
}

CCActionEase* CCEaseExponentialInOut::reverse() {
  // The curve is symmetric, so its reverse is the same ease around the reversed inner action.
  return CCEaseExponentialInOut::create(innerAction_->reverse());
}

}  // namespace canvas
