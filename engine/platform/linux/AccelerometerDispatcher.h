// Receives the device's acceleration samples and hands them, rotated to the interface
// orientation, to the one installed delegate. A desktop has no sensor: samples come from the
// host's accelerometer (where tests inject them) while a delegate is installed, turned for the
// device profile's orientation.
#pragma once

#include "engine/platform/CCAccelerometerDelegate.h"

namespace canvas {

// Interface orientations of the status bar, as the rotation rule numbers them.
enum {
  kAccelerometerOrientationPortrait = 1,
  kAccelerometerOrientationPortraitUpsideDown = 2,
  kAccelerometerOrientationLandscapeRight = 3,
  kAccelerometerOrientationLandscapeLeft = 4,
};

class AccelerometerDispatcher {
 public:
  // The instance, created on first use and kept for the process.
  static AccelerometerDispatcher* sharedAccelerometerDispather();

  // Replaces the delegate (not owned); the host's accelerometer sends its samples here while the
  // delegate is not null, and stops when it is.
  void addDelegate(CCAccelerometerDelegate* delegate);
  CCAccelerometerDelegate* getDelegate() const { return delegate_; }
  // The sampling interval asked of the sensor, in seconds.
  void setAccelerometerInterval(float seconds);
  float getAccelerometerInterval() const { return interval_; }

  // One sample in device axes; delivered rotated for the device profile's orientation (or the
  // given one), unless no delegate is installed.
  void accelerometerDidAccelerate(const CCAcceleration& sample);
  void accelerometerDidAccelerate(const CCAcceleration& sample, int orientation);

 private:
  AccelerometerDispatcher() = default;

  CCAccelerometerDelegate* delegate_ = nullptr;  // not owned
  CCAcceleration acceleration_;
  float interval_ = 0;
};

}  // namespace canvas
