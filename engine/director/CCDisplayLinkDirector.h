// The director driven by the display link: mainLoop runs a frame unless the animation is stopped.
#pragma once

#include "engine/director/CCDirector.h"

namespace canvas {

// The only concrete director: a display link calls its mainLoop.
class CCDisplayLinkDirector : public CCDirector {
 public:
  CCDisplayLinkDirector() : invalid_(false) {}

  void mainLoop() override;
  void setAnimationInterval(double interval) override;
  void startAnimation() override;
  void stopAnimation() override;
  bool isAnimationRunning() const { return !invalid_; }

 private:
  bool invalid_;
};

}  // namespace canvas
