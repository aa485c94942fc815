// The director's handle on the accelerometer: forwards the delegate and the interval to the
// platform's dispatcher.
#pragma once

#include "engine/platform/CCAccelerometerDelegate.h"

namespace canvas {

class CCAccelerometerBridge {
 public:
  CCAccelerometerBridge() = default;
  ~CCAccelerometerBridge() = default;

  void setDelegate(CCAccelerometerDelegate* delegate);
  void setAccelerometerInterval(float seconds);
};

}  // namespace canvas
