// Sine eases: quarter and half cosine waves.
#include "engine/actions/CCEaseSine.h"

#include <cmath>

namespace canvas {

namespace {
// These are float constants, so the angle products stay in single precision for cosf and sinf.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
}  // namespace

// Returns an autoreleased ease. If initWithAction refuses the action, the new object is released
// and null is returned.
CCEaseSineIn* CCEaseSineIn::create(CCActionInterval* action) {
  CCEaseSineIn* ease = new CCEaseSineIn();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

// copyObject supplies the object to fill, with local used when copyTarget gives none. The base
// copyWithTarget then copies the shared ease state into it.
CCObject* CCEaseSineIn::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseSineIn* copy = copyObject<CCEaseSineIn>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

// Feeds the inner action 1 - cos(t*pi/2). That is 0 at t=0, about 0.29 at 0.5 and 1 at 1, so
// motion starts slowly.
void CCEaseSineIn::update(float t) { innerAction_->update(1.0f - cosf(t * kHalfPi)); }

// Played backwards, the slow start lands at the end, which is the out curve. So the reverse pairs
// CCEaseSineOut with the reversed inner action.
CCActionEase* CCEaseSineIn::reverse() { return CCEaseSineOut::create(innerAction_->reverse()); }

CCEaseSineOut* CCEaseSineOut::create(CCActionInterval* action) {
  CCEaseSineOut* ease = new CCEaseSineOut();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

CCObject* CCEaseSineOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseSineOut* copy = copyObject<CCEaseSineOut>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

// sin(t*pi/2) is about 0.71 at t=0.5. It is fast at the start and flattens as it reaches 1.
void CCEaseSineOut::update(float t) { innerAction_->update(sinf(t * kHalfPi)); }

CCActionEase* CCEaseSineOut::reverse() { return CCEaseSineIn::create(innerAction_->reverse()); }

CCEaseSineInOut* CCEaseSineInOut::create(CCActionInterval* action) {
  CCEaseSineInOut* ease = new CCEaseSineInOut();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

CCObject* CCEaseSineInOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseSineInOut* copy = copyObject<CCEaseSineInOut>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  return copy;
}

// -(cos(pi*t) - 1)/2 is 0 at t=0, 0.5 at 0.5 and 1 at 1, and slow at both ends.
void CCEaseSineInOut::update(float t) { innerAction_->update(-0.5f * (cosf(kPi * t) - 1.0f)); }

// The curve is symmetric about t=0.5, so only the inner action needs reversing.
CCActionEase* CCEaseSineInOut::reverse() { return CCEaseSineInOut::create(innerAction_->reverse()); }

}  // namespace canvas
