// The accelerometer bridge.
#include "engine/platform/linux/CCAccelerometerBridge.h"

#include "engine/platform/linux/AccelerometerDispatcher.h"

namespace canvas {

// Goes straight to the process-wide dispatcher; passing null stops the host's samples.
void CCAccelerometerBridge::setDelegate(CCAccelerometerDelegate* delegate) {
  AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

// The dispatcher both remembers the interval and passes it on to the host sensor.
void CCAccelerometerBridge::setAccelerometerInterval(float seconds) {
  AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(seconds);
}

}  // namespace canvas
