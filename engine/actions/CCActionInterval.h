// An action spread over its duration: each step turns the elapsed seconds into a progress t in
// [0, 1] and hands it to update. The first step after a start only arms the timing (t = 0).
#pragma once

#include "engine/actions/CCFiniteTimeAction.h"

namespace canvas {

class CCActionInterval : public CCFiniteTimeAction {
 public:
  CCActionInterval();

  // A duration of exactly 0 becomes FLT_EPSILON so that the progress can be computed. True.
  bool initWithDuration(float duration);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  bool isDone() override;
  void startWithTarget(CCNode* node) override;
  void step(float dt) override;
  CCActionInterval* reverse() override { return nullptr; }

  float getElapsed() const { return elapsed_; }

 protected:
  float elapsed_;
  bool firstTick_;
};

}  // namespace canvas
