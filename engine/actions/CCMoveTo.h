// Moves a node to a position; the delta is taken when it starts, then it stacks like CCMoveBy.
#pragma once

#include "engine/actions/CCMoveBy.h"

namespace canvas {

class CCMoveTo : public CCMoveBy {
 public:
  static CCMoveTo* create(float duration, const CCPoint& position);
  bool initWithDuration(float duration, const CCPoint& position);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;

 protected:
  CCPoint endPosition_;
};

}  // namespace canvas
