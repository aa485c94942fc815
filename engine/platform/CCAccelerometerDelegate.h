// An acceleration sample and the interface of whoever receives them (layers that enable the
// accelerometer).
#pragma once

namespace canvas {

struct CCAcceleration {
  double x = 0;  // in g
  double y = 0;
  double z = 0;
  double timestamp = 0;  // seconds
};

class CCAccelerometerDelegate {
 public:
  virtual ~CCAccelerometerDelegate() = default;
  // The record is reused for every sample: copy what must be kept.
  virtual void didAccelerate(CCAcceleration* acceleration) { (void)acceleration; }
};

}  // namespace canvas
