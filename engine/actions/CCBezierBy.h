// Moves a node along a cubic Bezier curve whose points are relative to the start; stacks like
// CCMoveBy.
#pragma once

#include "engine/actions/CCActionInterval.h"
#include "engine/base/CCGeometry.h"

namespace canvas {

struct ccBezierConfiguration {
  CCPoint endPosition;
  CCPoint controlPoint_1;
  CCPoint controlPoint_2;
};

class CCBezierBy : public CCActionInterval {
 public:
  static CCBezierBy* create(float duration, const ccBezierConfiguration& config);
  bool initWithDuration(float duration, const ccBezierConfiguration& config);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;
  void update(float t) override;
  CCBezierBy* reverse() override;

 protected:
  ccBezierConfiguration config_;  // relative to the start
  CCPoint startPosition_;
  CCPoint previousPosition_;
};

}  // namespace canvas
