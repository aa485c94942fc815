// Swipe recognition.
#include "host/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace host {

void SwipeGestureRecognizer::began(const Touch&) {
  // Too many fingers fail at once; too few may still grow to the required count.
  if (numberOfTouches() > touchesRequired_) fail();
}

void SwipeGestureRecognizer::moved(const Touch& touch) {
  // Each touch is timed from its own start; past half a second the swipe fails even if it never
  // went far.
  if (touch.timestamp - touch.startTimestamp > kMaximumDuration) {
    fail();
    return;
  }
  if (numberOfTouches() != touchesRequired_) return;
  // Every finger of the gesture must have travelled far enough the same way.
  for (auto& [id, t] : activeTouches()) {
    float dx = t.windowLocation.x - t.startWindowLocation.x;
    float dy = t.windowLocation.y - t.startWindowLocation.y;
    int dir = 0;
    // The move must reach 50 points along one axis with less than half that across it. For
    // example, dx=60, dy=20 gives right, while dx=60, dy=40 gives 0, which matches no direction
    // bit, so the check returns and the gesture stays possible.
    if (std::fabs(dx) >= kMinimumDistance && std::fabs(dy) < std::fabs(dx) / 2) dir = dx > 0 ? kSwipeRight : kSwipeLeft;
    if (std::fabs(dy) >= kMinimumDistance && std::fabs(dx) < std::fabs(dy) / 2) dir = dy > 0 ? kSwipeDown : kSwipeUp;
    if (!(dir & direction_)) return;
  }
  recognize();
}

void SwipeGestureRecognizer::ended(const Touch& touch) {
  // The final position gets one last check; a gesture still possible when a finger lifts fails.
  moved(touch);
  if (state() == GestureState::Possible) fail();
}

}  // namespace host
