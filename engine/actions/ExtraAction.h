// The empty action that fills the second place of a one-action sequence.
#pragma once

#include "engine/actions/CCFiniteTimeAction.h"

namespace canvas {

class ExtraAction : public CCFiniteTimeAction {
 public:
  static ExtraAction* create();

  // Always a new ExtraAction owned by the caller; the copy target is ignored.
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  void step(float dt) override;
  ExtraAction* reverse() override;
};

}  // namespace canvas
