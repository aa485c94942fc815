// The accelerometer dispatcher and its orientation rule.
#include "engine/platform/linux/AccelerometerDispatcher.h"

namespace canvas {

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
  static AccelerometerDispatcher* instance = new AccelerometerDispatcher();
  return instance;
}

void AccelerometerDispatcher::accelerometerDidAccelerate(const CCAcceleration& sample, int orientation) {
  if (!delegate_) return;
  acceleration_ = sample;
  double t = acceleration_.x;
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
  delegate_->didAccelerate(&acceleration_);
}

}  // namespace canvas
