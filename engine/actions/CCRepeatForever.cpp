// Endless repetition of an interval action.
#include "engine/actions/CCRepeatForever.h"

namespace canvas {

CCRepeatForever::CCRepeatForever() : innerAction_(nullptr) {}

CCRepeatForever::~CCRepeatForever() {
  if (innerAction_) innerAction_->release();
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
  CCRepeatForever* repeat = new CCRepeatForever();
  repeat->initWithAction(action);
  repeat->autorelease();
  return repeat;
}

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
  // The new action is retained before the old one is released. Re-initialising with the held
  // action therefore cannot free it in between.
  action->retain();
  if (innerAction_) innerAction_->release();
  innerAction_ = action;
  return true;
}

CCObject* CCRepeatForever::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCRepeatForever* copy = copyObject<CCRepeatForever>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  CCActionInterval* inner = static_cast<CCActionInterval*>(innerAction_->copy());
  inner->autorelease();
  copy->initWithAction(inner);
  return copy;
}

// Never finishes on its own, so whatever runs it must stop it explicitly.
bool CCRepeatForever::isDone() { return false; }

void CCRepeatForever::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // The inner action starts on the same node right away, so the first step already advances it.
  innerAction_->startWithTarget(node);
}

void CCRepeatForever::step(float dt) {
  innerAction_->step(dt);
  if (innerAction_->isDone()) {
    // This is the time run past the inner action's end. For a 1 s inner action whose elapsed time
    // reads 1.2, it is 0.2 s.
    float overshoot = innerAction_->getElapsed() - innerAction_->getDuration();
    innerAction_->startWithTarget(target_);
    innerAction_->step(0.0f);  // consumes the restarted action's first tick
    // The leftover is carried into the new pass so repetitions don't drift. A leftover longer than
    // a whole pass is still applied as one step.
    innerAction_->step(overshoot);
  }
}

// The inner action is reversed and the result is wrapped in a new endless repeat.
CCRepeatForever* CCRepeatForever::reverse() { return create(innerAction_->reverse()); }

}  // namespace canvas
