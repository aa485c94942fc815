// Fades a node out from opaque to transparent (nodes with the colour protocol only).
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCFadeOut : public CCActionInterval {
 public:
  static CCFadeOut* create(float duration);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionInterval* reverse() override;
};

}  // namespace canvas
