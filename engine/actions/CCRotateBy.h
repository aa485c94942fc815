// Turns a node by a relative angle (degrees, X and Y).
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCRotateBy : public CCActionInterval {
 public:
  CCRotateBy();

  static CCRotateBy* create(float duration, float deltaAngle);
  static CCRotateBy* create(float duration, float deltaAngleX, float deltaAngleY);
  bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;
  void update(float t) override;
  CCRotateBy* reverse() override;

 protected:
  float angleX_, startAngleX_;
  float angleY_, startAngleY_;
};

}  // namespace canvas
