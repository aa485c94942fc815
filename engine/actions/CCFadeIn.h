// Fades a node in from transparent to opaque (nodes with the colour protocol only).
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCFadeIn : public CCActionInterval {
 public:
  static CCFadeIn* create(float duration);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionInterval* reverse() override;
};

}  // namespace canvas
