// Turns a node to an absolute angle (degrees, X and Y) the short way round.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCRotateTo : public CCActionInterval {
 public:
  CCRotateTo();

  // angle is used for X and Y.
  static CCRotateTo* create(float duration, float angle);
  virtual bool initWithDuration(float duration, float angleX, float angleY);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;
  void update(float t) override;

 protected:
  float dstAngleX_, startAngleX_, diffAngleX_;
  float dstAngleY_, startAngleY_, diffAngleY_;
};

}  // namespace canvas
