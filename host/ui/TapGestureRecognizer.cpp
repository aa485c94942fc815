// Tap recognition.
#include "host/ui/TapGestureRecognizer.h"

#include <cmath>

namespace host {

void TapGestureRecognizer::began(const Touch&) {
  if (numberOfTouches() > touchesRequired_) fail();
}

void TapGestureRecognizer::moved(const Touch& touch) {
  float dx = touch.windowLocation.x - touch.startWindowLocation.x;
  float dy = touch.windowLocation.y - touch.startWindowLocation.y;
  if (std::hypot(dx, dy) > kAllowedMovement) fail();
}

void TapGestureRecognizer::ended(const Touch& touch) {
  moved(touch);
  // Recognised when the last finger of a gesture with the required count comes up.
  if (activeTouches().size() == 1 && numberOfTouches() == touchesRequired_) recognize();
  else if (activeTouches().size() == 1) fail();
}

}  // namespace host
