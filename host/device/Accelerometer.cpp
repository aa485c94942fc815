// The accelerometer's handler and injected samples.
#include "host/device/Accelerometer.h"

namespace host {

Accelerometer& Accelerometer::shared() {
  static Accelerometer accelerometer;
  return accelerometer;
}

bool Accelerometer::inject(const Sample& sample) {
  if (!handler_) return false;
  Handler handler = handler_;  // the handler may replace itself while it runs
  handler(sample);
  return true;
}

}  // namespace host
