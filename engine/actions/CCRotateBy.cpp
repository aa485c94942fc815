// Rotation by a relative angle.
#include "engine/actions/CCRotateBy.h"

#include "engine/nodes/CCNode.h"

namespace canvas {

// The angles stay zero until initWithDuration sets the deltas and startWithTarget reads the node.
CCRotateBy::CCRotateBy() : angleX_(0), startAngleX_(0), angleY_(0), startAngleY_(0) {}

CCRotateBy* CCRotateBy::create(float duration, float deltaAngle) {
  // A single angle turns X and Y by the same amount.
  return create(duration, deltaAngle, deltaAngle);
}

CCRotateBy* CCRotateBy::create(float duration, float deltaAngleX, float deltaAngleY) {
  CCRotateBy* action = new CCRotateBy();
  action->initWithDuration(duration, deltaAngleX, deltaAngleY);
  action->autorelease();
  return action;
}

bool CCRotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY) {
  CCActionInterval::initWithDuration(duration);
  angleX_ = deltaAngleX;
  angleY_ = deltaAngleY;
  return true;
}

CCObject* CCRotateBy::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCRotateBy* copy = copyObject<CCRotateBy>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, angleX_, angleY_);
  return copy;
}

// The start angles are read once. Unlike the move actions, rotations made by others during the run
// are overwritten on each tick.
void CCRotateBy::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  startAngleX_ = node->getRotationX();
  startAngleY_ = node->getRotationY();
}

// The rotation is linear in t. A start of 30 with delta 90 gives 75 at t=0.5 on that axis.
void CCRotateBy::update(float t) {
  if (!target_) return;
  target_->setRotationX(startAngleX_ + angleX_ * t);
  target_->setRotationY(startAngleY_ + angleY_ * t);
}

// The reverse has the same duration and negates both angles.
CCRotateBy* CCRotateBy::reverse() { return create(duration_, -angleX_, -angleY_); }

}  // namespace canvas
