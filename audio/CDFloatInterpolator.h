// A curve from a start value to an end value over normalised time 0..1: linear, smooth (ease in
// and out) or exponential.
#pragma once

#include "engine/base/CCObject.h"

namespace Chime {

class CDFloatInterpolator : public canvas::CCObject {
 public:
  CDFloatInterpolator() = default;
  bool init(int type, float startVal, float endVal);
  // The value at t; at t >= 1 exactly the end value; 0 for an unknown type.
  float interpolate(float t);

  float start() const { return start_; }
  void setStart(float value) { start_ = value; }
  float end() const { return end_; }
  void setEnd(float value) { end_ = value; }
  int interpolationType() const { return interpolationType_; }
  void setInterpolationType(int type) { interpolationType_ = type; }

 private:
  float start_ = 0.0f;
  float end_ = 0.0f;
  float lastValue_ = 0.0f;  // kept for layout; unused
  int interpolationType_ = 0;
};

}  // namespace Chime
