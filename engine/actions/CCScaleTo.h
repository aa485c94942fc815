// Scales a node to absolute X and Y factors.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

// Absolute scale action. The end factors are fixed at init, while the start factors and deltas are
// refreshed on each start.
class CCScaleTo : public CCActionInterval {
 public:
  CCScaleTo();

  static CCScaleTo* create(float duration, float scale);
  static CCScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;
  void update(float t) override;

 protected:
  // Read from the node in startWithTarget.
  float startScaleX_, startScaleY_;
  float endScaleX_, endScaleY_;
  // End minus start per axis, applied by update as start + delta*t.
  float deltaX_, deltaY_;
};

}  // namespace canvas
