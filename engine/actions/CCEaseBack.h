// Back eases: dip below 0 before moving in, or overshoot 1 before settling.
#pragma once

#include "engine/actions/CCActionEase.h"

namespace canvas {

class CCEaseBackIn : public CCActionEase {
 public:
  static CCEaseBackIn* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

class CCEaseBackOut : public CCActionEase {
 public:
  static CCEaseBackOut* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

}  // namespace canvas
