// Drives the director from the main run loop: a frame driver (standing in for the display link)
// calls mainLoop once every interval refreshes of a 60 Hz display.
#pragma once

#include <memory>

#include "host/gl/FrameDriver.h"

namespace canvas {

class CCDirectorCaller {
 public:
  // The one caller, created on first use with interval 0 (no driver yet).
  static CCDirectorCaller* sharedDirectorCaller();
  // Stops the driver and forgets the caller; safe from inside its own callback.
  static void destroy();

  // Replaces the driver with a new one at the current interval on the main run loop.
  void startMainLoop();
  // interval = the integer part of seconds x 60 (1/60 s gives 1, 0.25 s gives 15); restarts.
  void setAnimationInterval(double seconds);
  // One callback: the director's main loop.
  void doCaller();

  int interval() const { return interval_; }
  void setInterval(int interval) { interval_ = interval; }
  // The running driver, or null (tests look at its state).
  const host::FrameDriver* displayLink() const { return displayLink_.get(); }

 private:
  CCDirectorCaller() = default;

  std::unique_ptr<host::FrameDriver> displayLink_;
  int interval_ = 0;
};

}  // namespace canvas
