// What a view draws its own content with: filled rectangles and images in the view's bounds
// coordinates, already moved by the view's place on screen and faded by its alpha.
#pragma once

#include "host/ui/Geometry.h"

namespace host {

class Image;

class ViewPainter {
 public:
  virtual ~ViewPainter() = default;
  // Pixels per point of the target (labels render their text at this density).
  virtual float contentScale() const = 0;
  virtual void fillRect(const Rect& rect, const Color& color) = 0;
  // Draws the image stretched into rect, faded by alpha on top of the view's own alpha.
  virtual void drawImage(const Image& image, const Rect& rect, float alpha = 1) = 0;
};

}  // namespace host
