// An interval action that only waits.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCDelayTime : public CCActionInterval {
 public:
  static CCDelayTime* create(float duration);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCDelayTime* reverse() override;
};

}  // namespace canvas
