// Animates a progress timer's percentage from one value to another over a duration. The target
// must be a CCProgressTimer.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCProgressFromTo : public CCActionInterval {
 public:
  CCProgressFromTo();

  // Autoreleased; never fails.
  static CCProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  bool initWithDuration(float duration, float fromPercentage, float toPercentage);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  // Starts from the stored value, not the timer's current percentage.
  void startWithTarget(CCNode* node) override;
  void update(float t) override;
  CCActionInterval* reverse() override;

 protected:
  float to_;
  float from_;
};

}  // namespace canvas
