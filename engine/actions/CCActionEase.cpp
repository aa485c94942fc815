// The plain ease and the rate eases.
#include "engine/actions/CCActionEase.h"

#include <cmath>

namespace canvas {

namespace {
// Allocates an ease of class T around the action with the given rate, autoreleased.
template <class T>
T* createRateEase(CCActionInterval* action, float rate) {
  T* ease = new T();
  // On a failed init the new object is released and null returned; the rate is set only on
  // success.
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->setRate(rate);
  ease->autorelease();
  return ease;
}
}  // namespace

CCActionEase::CCActionEase() : innerAction_(nullptr) {}

CCActionEase::~CCActionEase() {
  // Balances the retain taken in initWithAction.
  if (innerAction_) innerAction_->release();
}

CCActionEase* CCActionEase::create(CCActionInterval* action) {
  CCActionEase* ease = new CCActionEase();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

bool CCActionEase::initWithAction(CCActionInterval* action) {
  // The ease runs the interval timing itself, so it takes the inner action's duration as its own.
  initWithDuration(action->getDuration());
  // Retains before releasing the old action, so re-initialising with the same action does not free
  // it.
  action->retain();
  if (innerAction_) innerAction_->release();
  innerAction_ = action;
  return true;
}

CCObject* CCActionEase::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCActionEase* copy = copyObject<CCActionEase>(copyTarget, local);
  // copyTarget now points at the copy, so the base class fills that same object's interval fields.
  CCActionInterval::copyWithTarget(copyTarget);
  // The inner action is copied as well, so the two eases never share it. The copy is autoreleased
  // because initWithAction takes its own retain.
  CCActionInterval* inner = static_cast<CCActionInterval*>(innerAction_->copy());
  inner->autorelease();
  copy->initWithAction(inner);
  return copy;
}

void CCActionEase::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // Starts itself, then the inner action on the same node; stop undoes these in the opposite
  // order.
  innerAction_->startWithTarget(node);
}

void CCActionEase::stop() {
  innerAction_->stop();
  CCActionInterval::stop();
}

// The plain ease hands the progress through unchanged.
void CCActionEase::update(float t) { innerAction_->update(t); }

CCActionEase* CCActionEase::reverse() { return create(innerAction_->reverse()); }

CCObject* CCEaseRateAction::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseRateAction* copy = copyObject<CCEaseRateAction>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  copy->rate_ = rate_;
  return copy;
}

CCEaseIn* CCEaseIn::create(CCActionInterval* action, float rate) {
  return createRateEase<CCEaseIn>(action, rate);
}

CCObject* CCEaseIn::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseIn* copy = copyObject<CCEaseIn>(copyTarget, local);
  CCEaseRateAction::copyWithTarget(copyTarget);
  return copy;
}

// Example with rate 2: t = 0.5 gives 0.25, so the start is slow.
void CCEaseIn::update(float t) { innerAction_->update(powf(t, rate_)); }

CCEaseIn* CCEaseIn::reverse() { return create(innerAction_->reverse(), 1.0f / rate_); }

CCEaseOut* CCEaseOut::create(CCActionInterval* action, float rate) {
  return createRateEase<CCEaseOut>(action, rate);
}

CCObject* CCEaseOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseOut* copy = copyObject<CCEaseOut>(copyTarget, local);
  CCEaseRateAction::copyWithTarget(copyTarget);
  return copy;
}

// Example with rate 2: t = 0.25 gives 0.5, so the start is fast.
void CCEaseOut::update(float t) { innerAction_->update(powf(t, 1.0f / rate_)); }

CCEaseOut* CCEaseOut::reverse() { return create(innerAction_->reverse(), 1.0f / rate_); }

CCEaseInOut* CCEaseInOut::create(CCActionInterval* action, float rate) {
  return createRateEase<CCEaseInOut>(action, rate);
}

CCObject* CCEaseInOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseInOut* copy = copyObject<CCEaseInOut>(copyTarget, local);
  CCEaseRateAction::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseInOut::update(float t) {
  // Example with rate 2: t = 0.25 gives u = 0.5 and 0.125; t = 0.5 gives u = 1, takes the second
  // branch and gives 0.5; t = 0.75 gives 0.875.
  float u = t * 2.0f;
  if (u < 1.0f) {
    innerAction_->update(0.5f * powf(u, rate_));
  } else {
    innerAction_->update(1.0f - 0.5f * powf(2.0f - u, rate_));
  }
}

// The curve is symmetric about half time, so the reverse keeps the same rate.
CCEaseInOut* CCEaseInOut::reverse() { return create(innerAction_->reverse(), rate_); }

}  // namespace canvas
