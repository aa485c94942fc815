// Relative Bezier move.
#include "engine/actions/CCBezierBy.h"

#include <cmath>

#include "engine/nodes/CCNode.h"

namespace canvas {

namespace {
// The cubic Bezier through a (always 0 here), b, c, d at t.
float bezierAt(float a, float b, float c, float d, float t) {
  // Cubic Bernstein form: t = 0 gives a and t = 1 gives d; at t = 0.5 the weights are 0.125,
  // 0.375, 0.375, 0.125.
  return powf(1.0f - t, 3.0f) * a + 3.0f * t * (1.0f - t) * (1.0f - t) * b + 3.0f * t * t * (1.0f - t) * c +
         powf(t, 3.0f) * d;
}
}  // namespace

CCBezierBy* CCBezierBy::create(float duration, const ccBezierConfiguration& config) {
  CCBezierBy* action = new CCBezierBy();
  action->initWithDuration(duration, config);
  action->autorelease();
  return action;
}

bool CCBezierBy::initWithDuration(float duration, const ccBezierConfiguration& config) {
  CCActionInterval::initWithDuration(duration);
  config_ = config;
  return true;
}

CCObject* CCBezierBy::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCBezierBy* copy = copyObject<CCBezierBy>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, config_);
  return copy;
}

void CCBezierBy::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // Both start at the node's current position, so the first update sees no outside movement.
  previousPosition_ = startPosition_ = node->getPosition();
}

void CCBezierBy::update(float t) {
  if (!target_) return;
  float x = bezierAt(0.0f, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
  float y = bezierAt(0.0f, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
  CCPoint current = target_->getPosition();
  // The start moves by whatever else shifted the node since the last update, so concurrent moves
  // add up: a shift of (5, 0) by another action moves the whole curve by (5, 0).
  startPosition_ = startPosition_ + (current - previousPosition_);
  CCPoint position = startPosition_ + CCPoint(x, y);
  target_->setPosition(position);
  previousPosition_ = position;
}

// The curve is traced back from its end: end (100, 0), controls (0, 50) and (100, 50) become end
// (-100, 0), controls (0, 50) and (-100, 50).
CCBezierBy* CCBezierBy::reverse() {
  ccBezierConfiguration reversed;
  reversed.endPosition = -config_.endPosition;
  reversed.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
  reversed.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
  return create(duration_, reversed);
}

}  // namespace canvas
