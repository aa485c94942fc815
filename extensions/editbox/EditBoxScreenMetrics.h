// The numbers that turn an edit box's design points into the native field's points: the GL
// view's design scales and viewport origin (design points to pixels), its height in pixels and
// its content scale (pixels per point of the view layer).
#pragma once

#include "engine/base/CCGeometry.h"

namespace canvas {
namespace extension {

class EditBoxScreenMetrics {
 public:
  float scaleX = 1;
  float scaleY = 1;
  CCPoint viewPortOrigin;
  float viewHeight = 0;    // pixels
  float contentScale = 1;  // pixels per point; anything but a positive number counts as 1

  // A design-point extent as native points.
  CCExtent nativeSize(const CCExtent& size) const;
  // A design point (y up) as a native point (y down from the view's top).
  CCPoint convertDesignCoordToScreenCoord(const CCPoint& designPoint) const;
  // The 5-point text padding as native points.
  float nativePadding() const;

 private:
  float pixelsPerPoint() const;
};

}  // namespace extension
}  // namespace canvas
