// Absolute move.
#include "engine/actions/CCMoveTo.h"

#include "engine/nodes/CCNode.h"

namespace canvas {

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
  CCMoveTo* action = new CCMoveTo();
  action->initWithDuration(duration, position);
  action->autorelease();
  return action;
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
  // The delta is unknown until the start; a reverse before any start moves by zero.
  CCMoveBy::initWithDuration(duration, CCPointZero);
  endPosition_ = position;
  return true;
}

CCObject* CCMoveTo::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCMoveTo* copy = copyObject<CCMoveTo>(copyTarget, local);
  CCMoveBy::copyWithTarget(copyTarget);
  copy->endPosition_ = endPosition_;
  return copy;
}

void CCMoveTo::startWithTarget(CCNode* node) {
  CCMoveBy::startWithTarget(node);
  positionDelta_ = endPosition_ - node->getPosition();
}

}  // namespace canvas
