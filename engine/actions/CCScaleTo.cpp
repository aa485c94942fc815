// Scaling to absolute factors.
#include "engine/actions/CCScaleTo.h"

#include "engine/nodes/CCNode.h"

namespace canvas {

CCScaleTo::CCScaleTo()
    : startScaleX_(0), startScaleY_(0), endScaleX_(0), endScaleY_(0), deltaX_(0), deltaY_(0) {}

// One factor scales both axes.
CCScaleTo* CCScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
  CCScaleTo* action = new CCScaleTo();
  action->initWithDuration(duration, scaleX, scaleY);
  action->autorelease();
  return action;
}

// Only the end factors are stored; the start factors and deltas wait for startWithTarget.
bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  CCActionInterval::initWithDuration(duration);
  endScaleX_ = scaleX;
  endScaleY_ = scaleY;
  return true;
}

CCObject* CCScaleTo::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCScaleTo* copy = copyObject<CCScaleTo>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, endScaleX_, endScaleY_);
  return copy;
}

// The deltas come from the node's scale at each start. A copy started later scales from wherever
// the node is then.
void CCScaleTo::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  startScaleX_ = node->getScaleX();
  startScaleY_ = node->getScaleY();
  deltaX_ = endScaleX_ - startScaleX_;
  deltaY_ = endScaleY_ - startScaleY_;
}

// The scale is linear in t and overwrites any other scale change on every tick. Scaling 1 to 3
// gives 1.5 at t=0.25.
void CCScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startScaleX_ + deltaX_ * t);
  target_->setScaleY(startScaleY_ + deltaY_ * t);
}

}  // namespace canvas
