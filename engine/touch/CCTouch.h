// One finger for the duration of its contact: its slot id and its start, current and previous
// points in design points with y pointing down (view space).
#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace canvas {

class CCTouch : public CCObject {
 public:
  CCTouch();

  // The current point in GL coordinates (y up, origin bottom-left), through the director.
  CCPoint getLocation() const;
  CCPoint getPreviousLocation() const;
  CCPoint getStartLocation() const;
  // The points in view space, as set.
  CCPoint getLocationInView() const { return point_; }
  CCPoint getPreviousLocationInView() const { return prevPoint_; }
  CCPoint getStartLocationInView() const { return startPoint_; }
  int getID() const { return id_; }

  // Called by the GL view: previous = current, current = (x, y); the first call also records the start.
  void setTouchInfo(int id, float x, float y);

 private:
  int id_;
  bool startPointCaptured_;
  CCPoint startPoint_;
  CCPoint point_;
  CCPoint prevPoint_;
};

}  // namespace canvas
