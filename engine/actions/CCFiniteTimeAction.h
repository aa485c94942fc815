// An action with a duration in seconds, which can be played backwards.
#pragma once

#include "engine/actions/CCAction.h"

namespace canvas {

class CCFiniteTimeAction : public CCAction {
 public:
  CCFiniteTimeAction() : duration_(0.0f) {}

  // A new autoreleased action playing this one backwards; null where a class has none.
  virtual CCFiniteTimeAction* reverse() { return nullptr; }

  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }

 protected:
  float duration_;
};

}  // namespace canvas
