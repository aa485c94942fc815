// The base property modifier: it drives nothing itself and reads 0.
#include "audio/CDPropertyModifier.h"

#include "audio/CDFloatInterpolator.h"

namespace Chime {

CDPropertyModifier::~CDPropertyModifier() {
  // Gives back the retain init took on the target.
  if (target) target->release();
  if (interpolator) interpolator->release();
}

bool CDPropertyModifier::init(canvas::CCObject* theTarget, int type, float startVal, float endVal) {
  // Retaining the new target before releasing the old keeps a target passed twice from being freed
  // in between.
  if (theTarget) theTarget->retain();
  if (target) target->release();
  target = theTarget;
  startValue_ = startVal;
  endValue_ = endVal;
  if (interpolator) interpolator->release();
  // Each init replaces the interpolator, so its curve starts from the new values.
  interpolator = new CDFloatInterpolator();
  interpolator->init(type, startVal, endVal);
  // Stopping is off after every init; set it afterwards.
  stopTargetWhenComplete_ = false;
  return true;
}

void CDPropertyModifier::modify(float t) {
  if (t < 1.0f) {
    _setTargetProperty(interpolator->interpolate(t));
  } else {
    // The end value is set exactly, and every call with t at or past 1 sends the stop again.
    _setTargetProperty(endValue_);
    if (stopTargetWhenComplete_) _stopTarget();
  }
}

void CDPropertyModifier::setStartValue(float value) {
  startValue_ = value;
  if (interpolator) interpolator->setStart(value);
}

void CDPropertyModifier::setEndValue(float value) {
  endValue_ = value;
  if (interpolator) interpolator->setEnd(value);
}

int CDPropertyModifier::interpolationType() const {
  // Before init there is no interpolator: the type reads 0 and setting it does nothing.
  return interpolator ? interpolator->interpolationType() : 0;
}

void CDPropertyModifier::setInterpolationType(int type) {
  if (interpolator) interpolator->setInterpolationType(type);
}

void CDPropertyModifier::_setTargetProperty(float) {}
float CDPropertyModifier::_getTargetProperty() { return 0.0f; }
void CDPropertyModifier::_stopTarget() {}
const std::type_info& CDPropertyModifier::_allowableType() { return typeid(canvas::CCObject); }

}  // namespace Chime
