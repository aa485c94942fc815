// An action that does all its work in one update and is done at once; its step is update(1).
#pragma once

#include "engine/actions/CCFiniteTimeAction.h"

namespace canvas {

class CCActionInstant : public CCFiniteTimeAction {
 public:
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  bool isDone() override;
  void step(float dt) override;
  // An autoreleased copy of this action.
  CCActionInstant* reverse() override;
};

}  // namespace canvas
