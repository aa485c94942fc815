// Interval timing: elapsed seconds to progress.
#include "engine/actions/CCActionInterval.h"

#include <cfloat>
#include <cmath>

namespace canvas {

CCActionInterval::CCActionInterval() : elapsed_(0.0f), firstTick_(true) {}

bool CCActionInterval::initWithDuration(float duration) {
  duration_ = duration == 0.0f ? FLT_EPSILON : duration;
  elapsed_ = 0.0f;
  firstTick_ = true;
  return true;
}

CCObject* CCActionInterval::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCActionInterval* copy = copyObject<CCActionInterval>(copyTarget, local);
  CCFiniteTimeAction::copyWithTarget(copyTarget);
  copy->initWithDuration(duration_);
  return copy;
}

bool CCActionInterval::isDone() { return elapsed_ >= duration_; }

void CCActionInterval::startWithTarget(CCNode* node) {
  CCFiniteTimeAction::startWithTarget(node);
  elapsed_ = 0.0f;
  firstTick_ = true;
}

void CCActionInterval::step(float dt) {
  // The first step's dt belongs to the frame before the action started: it is discarded.
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0.0f;
  } else {
    elapsed_ += dt;
  }
  float t = elapsed_ / std::fmax(duration_, FLT_EPSILON);
  if (t >= 1.0f || std::isnan(t)) {
    t = 1.0f;
  } else if (t <= 0.0f) {
    t = 0.0f;
  }
  update(t);
}

}  // namespace canvas
