// Hopping move.
#include "engine/actions/CCJumpBy.h"

#include <cmath>

#include "engine/nodes/CCNode.h"

namespace canvas {

// Height and hop count stay zero until initWithDuration. With zero jumps, frac is always 0 and the
// move is a straight slide.
CCJumpBy::CCJumpBy() : height_(0.0f), jumps_(0) {}

CCJumpBy* CCJumpBy::create(float duration, const CCPoint& position, float height, unsigned int jumps) {
  CCJumpBy* action = new CCJumpBy();
  action->initWithDuration(duration, position, height, jumps);
  action->autorelease();
  return action;
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps) {
  CCActionInterval::initWithDuration(duration);
  delta_ = position;
  height_ = height;
  jumps_ = jumps;
  return true;
}

CCObject* CCJumpBy::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCJumpBy* copy = copyObject<CCJumpBy>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_, delta_, height_, jumps_);
  return copy;
}

void CCJumpBy::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // Both positions start equal, so the first update sees no outside movement to absorb.
  previousPosition_ = startPosition_ = node->getPosition();
}

void CCJumpBy::update(float t) {
  if (!target_) return;
  // Progress within the current hop.
  float frac = fmodf(t * static_cast<float>(jumps_), 1.0f);
  // Each hop is the parabola 4*h*f*(1-f): 0 at both ends and h at f=0.5. With 2 jumps at t=0.25,
  // frac is 0.5, so the node is at full height plus a quarter of delta.y.
  float y = height_ * 4.0f * frac * (1.0f - frac) + delta_.y * t;
  float x = delta_.x * t;
  CCPoint current = target_->getPosition();
  // Anything that moved the node since the last update shifts the base. The hop is therefore added
  // on top of other moves instead of overwriting them.
  startPosition_ = startPosition_ + (current - previousPosition_);
  CCPoint position = startPosition_ + CCPoint(x, y);
  target_->setPosition(position);
  previousPosition_ = position;
}

// The reverse keeps the height and hop count and negates the delta.
CCJumpBy* CCJumpBy::reverse() { return create(duration_, -delta_, height_, jumps_); }

}  // namespace canvas
