// Rotation to an absolute angle.
#include "engine/actions/CCRotateTo.h"

#include <cmath>

#include "engine/nodes/CCNode.h"

namespace canvas {

namespace {
// The start angle within one turn (sign kept) and the turn to the end angle within +-180.
void shortestTurn(float current, float end, float* start, float* diff) {
  *start = current > 0.0f ? fmodf(current, 360.0f) : fmodf(current, -360.0f);
  *diff = end - *start;
  // Example: current 350, end 10 gives start 350 and diff -340, which becomes +20. The node turns
  // forward to 370, the same heading as 10.
  if (*diff > 180.0f) *diff -= 360.0f;
  // Example: current 170, end -170 gives diff -340, which becomes +20. The node ends at 190 rather
  // than turning back through 0.
  if (*diff < -180.0f) *diff += 360.0f;
}
}  // namespace

// All angles stay zero until init sets the destinations and startWithTarget computes starts and
// turns.
CCRotateTo::CCRotateTo()
    : dstAngleX_(0), startAngleX_(0), diffAngleX_(0), dstAngleY_(0), startAngleY_(0), diffAngleY_(0) {}

CCRotateTo* CCRotateTo::create(float duration, float angle) {
  CCRotateTo* action = new CCRotateTo();
  // The one angle is used as the destination for both axes.
  action->initWithDuration(duration, angle, angle);
  action->autorelease();
  return action;
}

bool CCRotateTo::initWithDuration(float duration, float angleX, float angleY) {
  CCActionInterval::initWithDuration(duration);
  dstAngleX_ = angleX;
  dstAngleY_ = angleY;
  return true;
}

CCObject* CCRotateTo::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCRotateTo* copy = copyObject<CCRotateTo>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, dstAngleX_, dstAngleY_);
  return copy;
}

void CCRotateTo::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // The node's angle is reduced to one turn before the first update. A node at 720 is set from 0
  // onward, which is the same heading.
  shortestTurn(node->getRotationX(), dstAngleX_, &startAngleX_, &diffAngleX_);
  shortestTurn(node->getRotationY(), dstAngleY_, &startAngleY_, &diffAngleY_);
}

void CCRotateTo::update(float t) {
  if (!target_) return;
  // The final angle is start plus diff, which can differ from the destination by a whole turn,
  // e.g. 370 for 10.
  target_->setRotationX(startAngleX_ + diffAngleX_ * t);
  target_->setRotationY(startAngleY_ + diffAngleY_ * t);
}

}  // namespace canvas
