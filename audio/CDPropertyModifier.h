// Moves one float property of an audio object along an interpolator's curve as the caller advances
// normalised time; subclasses name the property. The target is retained.
#pragma once

#include <typeinfo>

#include "engine/base/CCObject.h"

namespace Chime {

class CDFloatInterpolator;

class CDPropertyModifier : public canvas::CCObject {
 public:
  CDPropertyModifier() = default;
  // Releases the target and the interpolator.
  ~CDPropertyModifier() override;
  bool init(canvas::CCObject* theTarget, int type, float startVal, float endVal);

  // Below 1 sets the curve's value; at 1 or more sets the end value and, when asked, stops the
  // target.
  void modify(float t);

  float startValue() const { return startValue_; }
  void setStartValue(float value);
  float endValue() const { return endValue_; }
  void setEndValue(float value);
  int interpolationType() const;
  void setInterpolationType(int type);
  bool stopTargetWhenComplete() const { return stopTargetWhenComplete_; }
  void setStopTargetWhenComplete(bool stop) { stopTargetWhenComplete_ = stop; }

  // The hooks a subclass overrides for its property.
  virtual void _setTargetProperty(float value);
  virtual float _getTargetProperty();
  virtual void _stopTarget();
  virtual const std::type_info& _allowableType();

 protected:
  CDFloatInterpolator* interpolator = nullptr;  // owned
  float startValue_ = 0.0f;
  float endValue_ = 0.0f;
  canvas::CCObject* target = nullptr;  // retained
  bool stopTargetWhenComplete_ = false;
};

}  // namespace Chime
