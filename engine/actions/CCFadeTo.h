// Fades a node from its opacity at the start to a target opacity (nodes with the colour
// protocol only; others are left alone).
#pragma once

#include <cstdint>

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCFadeTo : public CCActionInterval {
 public:
  CCFadeTo();

  static CCFadeTo* create(float duration, uint8_t opacity);
  bool initWithDuration(float duration, uint8_t opacity);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;
  void update(float t) override;

 protected:
  uint8_t toOpacity_;
  uint8_t fromOpacity_;
};

}  // namespace canvas
