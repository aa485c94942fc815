// Absolute Bezier move.
#include "engine/actions/CCBezierTo.h"

#include "engine/nodes/CCNode.h"

namespace canvas {

CCBezierTo* CCBezierTo::create(float duration, const ccBezierConfiguration& config) {
  CCBezierTo* action = new CCBezierTo();
  action->initWithDuration(duration, config);
  action->autorelease();
  return action;
}

bool CCBezierTo::initWithDuration(float duration, const ccBezierConfiguration& config) {
  // The relative curve is unknown until the start; a reverse before any start is a flat curve.
  CCBezierBy::initWithDuration(duration, ccBezierConfiguration{});
  toConfig_ = config;
  return true;
}

CCObject* CCBezierTo::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCBezierTo* copy = copyObject<CCBezierTo>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, toConfig_);
  return copy;
}

void CCBezierTo::startWithTarget(CCNode* node) {
  CCBezierBy::startWithTarget(node);
  config_.controlPoint_1 = toConfig_.controlPoint_1 - startPosition_;
  config_.controlPoint_2 = toConfig_.controlPoint_2 - startPosition_;
  config_.endPosition = toConfig_.endPosition - startPosition_;
}

}  // namespace canvas
