// Moves a node along a cubic Bezier curve given in the parent's coordinates; the relative curve
// is taken when it starts, then it stacks like CCMoveBy.
#pragma once

#include "engine/actions/CCBezierBy.h"

namespace canvas {

class CCBezierTo : public CCBezierBy {
 public:
  static CCBezierTo* create(float duration, const ccBezierConfiguration& config);
  bool initWithDuration(float duration, const ccBezierConfiguration& config);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;

 protected:
  ccBezierConfiguration toConfig_;  // absolute
};

}  // namespace canvas
