// Design points to the native field's points, divided by the view's real content scale.
#include "extensions/editbox/EditBoxScreenMetrics.h"

namespace canvas {
namespace extension {

float EditBoxScreenMetrics::pixelsPerPoint() const { return contentScale > 0 ? contentScale : 1; }

CCExtent EditBoxScreenMetrics::nativeSize(const CCExtent& size) const {
  return CCExtent(size.width * scaleX / pixelsPerPoint(), size.height * scaleY / pixelsPerPoint());
}

CCPoint EditBoxScreenMetrics::convertDesignCoordToScreenCoord(const CCPoint& designPoint) const {
  float glX = designPoint.x * scaleX + viewPortOrigin.x;
  float glY = designPoint.y * scaleY + viewPortOrigin.y;
  return CCPoint(glX / pixelsPerPoint(), (viewHeight - glY) / pixelsPerPoint());
}

float EditBoxScreenMetrics::nativePadding() const { return 5 * scaleX / pixelsPerPoint(); }

}  // namespace extension
}  // namespace canvas
