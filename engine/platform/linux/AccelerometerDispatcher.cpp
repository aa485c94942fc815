// The accelerometer dispatcher and its orientation rule.
#include "engine/platform/linux/AccelerometerDispatcher.h"

#include "host/device/Accelerometer.h"
#include "host/device/DeviceProfile.h"

namespace canvas {

// A function-local static, created once on first call; the shown code never deletes it, so the
// `this` captured by the sensor handler below stays valid for the rest of the process.
AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
  static AccelerometerDispatcher* instance = new AccelerometerDispatcher();
  return instance;
}

// The delegate is stored before the handler changes, so samples already queued see the new
// delegate. A null delegate clears the handler and the host stops sending samples. A non-null one
// installs the handler, replacing any earlier one.
void AccelerometerDispatcher::addDelegate(CCAccelerometerDelegate* delegate) {
  delegate_ = delegate;
  host::Accelerometer& sensor = host::Accelerometer::shared();
  if (!delegate) {
    sensor.setHandler(nullptr);
    return;
  }
  sensor.setHandler([this](const host::Accelerometer::Sample& s) {
    CCAcceleration sample;
    sample.x = s.x;
    sample.y = s.y;
    sample.z = s.z;
    sample.timestamp = s.timestamp;
    accelerometerDidAccelerate(sample);
  });
}

void AccelerometerDispatcher::setAccelerometerInterval(float seconds) {
  interval_ = seconds;
  host::Accelerometer::shared().setUpdateInterval(seconds);
}

void AccelerometerDispatcher::accelerometerDidAccelerate(const CCAcceleration& sample) {
  // The orientation is read from the device profile on every sample, so a change of profile takes
  // effect from the next sample onwards.
  accelerometerDidAccelerate(sample, static_cast<int>(host::DeviceProfile::current().orientation));
}

void AccelerometerDispatcher::accelerometerDidAccelerate(const CCAcceleration& sample, int orientation) {
  if (!delegate_) return;
  // The sample is copied first so that x and y can be overwritten in place; t keeps the original
  // x, because x is overwritten before y is computed.
  acceleration_ = sample;
  double t = acceleration_.x;
  // With x 0.2 and y 0.5: upside down gives (-0.5, -0.2), landscape right gives (-0.5, 0.2), and
  // landscape left gives (0.5, -0.2). Portrait and any unlisted value pass through unchanged.
  switch (orientation) {
    case kAccelerometerOrientationPortraitUpsideDown:
      acceleration_.x = -acceleration_.y;
      acceleration_.y = -t;
      break;
    case kAccelerometerOrientationLandscapeRight:
      acceleration_.x = -acceleration_.y;
      acceleration_.y = t;
      break;
    case kAccelerometerOrientationLandscapeLeft:
      acceleration_.x = acceleration_.y;
      acceleration_.y = -t;
      break;
    default:
      break;
  }
  // The delegate receives a pointer to the member, which the next sample overwrites.
  delegate_->didAccelerate(&acceleration_);
}

}  // namespace canvas
