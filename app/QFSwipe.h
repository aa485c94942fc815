// One swipe as the engine hears it: the direction bits (right 1, left 2, up 4, down 8) and the
// number of fingers, posted as the object of "EVENT_SWIPE_GESTURE".
#pragma once

#include "engine/base/CCObject.h"

class QFSwipe : public canvas::CCObject {
 public:
  // A new swipe with both fields 0 (autoreleased).
  static QFSwipe* create();

  virtual int getDirection() const { return direction_; }
  virtual void setDirection(int direction) { direction_ = direction; }
  virtual int getNumberOfTouches() const { return numberOfTouches_; }
  virtual void setNumberOfTouches(int touches) { numberOfTouches_ = touches; }

 private:
  int direction_ = 0;
  int numberOfTouches_ = 0;
};
