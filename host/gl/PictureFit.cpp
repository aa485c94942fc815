// The fit of a picture on a drawable.
#include "host/gl/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace host {

PictureFit PictureFit::fit(int pictureWidth, int pictureHeight, int drawableWidth, int drawableHeight) {
  PictureFit f;
  f.pictureWidth = pictureWidth;
  f.pictureHeight = pictureHeight;
  f.drawableWidth = drawableWidth;
  f.drawableHeight = drawableHeight;
  if (pictureWidth < 1 || pictureHeight < 1 || drawableWidth < 1 || drawableHeight < 1) return f;
  if (pictureWidth == drawableWidth && pictureHeight == drawableHeight) {
    f.width = pictureWidth;
    f.height = pictureHeight;
    return f;
  }
  const double scale = std::min(double(drawableWidth) / pictureWidth, double(drawableHeight) / pictureHeight);
  // The side that sets the scale fills the drawable exactly; the other is rounded to whole pixels.
  f.width = std::clamp(int(std::lround(pictureWidth * scale)), 1, drawableWidth);
  f.height = std::clamp(int(std::lround(pictureHeight * scale)), 1, drawableHeight);
  f.x = (drawableWidth - f.width) / 2;
  f.y = (drawableHeight - f.height) / 2;
  return f;
}

}  // namespace host
