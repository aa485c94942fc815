// A swipe: the required number of fingers move at least 50 points in the wanted direction
// (and less across it) within half a second of going down.
#pragma once

#include "host/ui/GestureRecognizer.h"

namespace host {

// Direction bits, as callers store and compare them.
enum SwipeDirection : int { kSwipeRight = 1, kSwipeLeft = 2, kSwipeUp = 4, kSwipeDown = 8 };

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string runtimeClassName() const override { return "SwipeGestureRecognizer"; }

  // The accepted directions (any of the bits; right by default).
  int direction() const { return direction_; }
  void setDirection(int direction) { direction_ = direction; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  static constexpr float kMinimumDistance = 50;
  static constexpr double kMaximumDuration = 0.5;

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  int direction_ = kSwipeRight;
  int touchesRequired_ = 1;
};

}  // namespace host
