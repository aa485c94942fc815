// One finger on the screen as the view layer hands it to views and gesture recognizers.
#pragma once

#include <memory>

#include "host/ui/Geometry.h"

namespace host {

class View;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Point windowLocation;          // where the finger is, in window points
  Point previousWindowLocation;  // where it was at the previous event
  Point startWindowLocation;     // where it went down
  double timestamp = 0;          // clock seconds of this event
  double startTimestamp = 0;     // clock seconds at which it went down

  // The location in a view's own coordinates (null: window coordinates).
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
};

}  // namespace host
