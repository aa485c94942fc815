// Moves a node by a delta in parabolic hops of a given height; stacks like CCMoveBy.
#pragma once

#include "engine/actions/CCActionInterval.h"
#include "engine/base/CCGeometry.h"

namespace canvas {

class CCJumpBy : public CCActionInterval {
 public:
  CCJumpBy();

  static CCJumpBy* create(float duration, const CCPoint& position, float height, unsigned int jumps);
  bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;
  void update(float t) override;
  CCJumpBy* reverse() override;

 protected:
  CCPoint startPosition_;
  CCPoint delta_;
  float height_;
  unsigned int jumps_;
  CCPoint previousPosition_;
};

}  // namespace canvas
