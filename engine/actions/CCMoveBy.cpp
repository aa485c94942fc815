// Relative, stackable move.
#include "engine/actions/CCMoveBy.h"

#include "engine/nodes/CCNode.h"

namespace canvas {

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition) {
  CCMoveBy* action = new CCMoveBy();
  action->initWithDuration(duration, deltaPosition);
  action->autorelease();
  return action;
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition) {
  CCActionInterval::initWithDuration(duration);
  // Only the delta is stored; positions are read from the node in startWithTarget.
  positionDelta_ = deltaPosition;
  return true;
}

CCObject* CCMoveBy::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCMoveBy* copy = copyObject<CCMoveBy>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, positionDelta_);
  return copy;
}

void CCMoveBy::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // The previous position equals the start, so the first update absorbs no outside motion.
  previousPosition_ = startPosition_ = node->getPosition();
}

void CCMoveBy::update(float t) {
  if (!target_) return;
  CCPoint current = target_->getPosition();
  // Example: start (0,0) with delta (100,0) sets (50,0) at t=0.5. If other code then moves the
  // node to (50,10), the next update at t=1 shifts the start to (0,10) and sets (100,10).
  startPosition_ = startPosition_ + (current - previousPosition_);
  CCPoint position = startPosition_ + positionDelta_ * t;
  target_->setPosition(position);
  previousPosition_ = position;
}

// The reverse has the same duration and the negated delta.
CCMoveBy* CCMoveBy::reverse() { return create(duration_, -positionDelta_); }

}  // namespace canvas
