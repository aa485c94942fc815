// The speed wrapper.
#include "engine/actions/CCSpeed.h"

namespace canvas {

// speed_ stays 0 until initWithAction runs, and at 0 every step hands the inner action a zero
// interval.
CCSpeed::CCSpeed() : speed_(0.0f), innerAction_(nullptr) {}

CCSpeed::~CCSpeed() {
  if (innerAction_) innerAction_->release();
}

CCSpeed* CCSpeed::create(CCActionInterval* action, float speed) {
  CCSpeed* wrapper = new CCSpeed();
  wrapper->initWithAction(action, speed);
  wrapper->autorelease();
  return wrapper;
}

// The new action is retained before the old one is released, so re-initialising with the current
// inner action does not destroy it.
bool CCSpeed::initWithAction(CCActionInterval* action, float speed) {
  if (action) action->retain();
  if (innerAction_) innerAction_->release();
  innerAction_ = action;
  speed_ = speed;
  return true;
}

CCObject* CCSpeed::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCSpeed* copy = copyObject<CCSpeed>(copyTarget, local);
  CCAction::copyWithTarget(copyTarget);
  // copy() returns a copy the caller owns; autoreleasing it and letting initWithAction retain it
  // leaves the new wrapper as its only lasting holder.
  CCActionInterval* inner = static_cast<CCActionInterval*>(innerAction_->copy());
  inner->autorelease();
  copy->initWithAction(inner, speed_);
  return copy;
}

bool CCSpeed::isDone() { return innerAction_->isDone(); }

void CCSpeed::startWithTarget(CCNode* node) {
  CCAction::startWithTarget(node);
  innerAction_->startWithTarget(node);
}

void CCSpeed::stop() {
  innerAction_->stop();
  CCAction::stop();
}

// For example, dt 0.016 at speed 2 hands the inner action 0.032.
void CCSpeed::step(float dt) { innerAction_->step(dt * speed_); }

CCSpeed* CCSpeed::reverse() { return create(innerAction_->reverse(), speed_); }

}  // namespace canvas
