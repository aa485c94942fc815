// Where a picture of a fixed size in pixels is shown on a drawable of another size: scaled by one
// factor to the largest whole-pixel size that fits, centred, with bars on the two sides where the
// aspects differ; and the way back from the drawable's pixels to the picture's. The same rule
// gives the largest window of a picture's aspect that fits an area of the screen.
#pragma once

namespace host {

struct PictureFit {
  int pictureWidth = 0, pictureHeight = 0;    // the picture's own pixels
  int drawableWidth = 0, drawableHeight = 0;  // the drawable's pixels
  // Where the picture lies on the drawable: its top-left corner and size (pixels, y down).
  int x = 0, y = 0, width = 0, height = 0;

  // A size below 1 on either side gives an empty placement (width and height 0).
  static PictureFit fit(int pictureWidth, int pictureHeight, int drawableWidth, int drawableHeight);

  // True when the drawable is the picture (nothing to scale or move).
  bool isIdentity() const {
    return x == 0 && y == 0 && width == pictureWidth && height == pictureHeight;
  }
  // The bar below the picture: where it starts counted from the drawable's bottom, as GL counts.
  int bottomBar() const { return drawableHeight - y - height; }
  // Drawable pixels per picture pixel (1 for an empty placement).
  float scaleX() const { return width > 0 && pictureWidth > 0 ? float(width) / float(pictureWidth) : 1.0f; }
  float scaleY() const { return height > 0 && pictureHeight > 0 ? float(height) / float(pictureHeight) : 1.0f; }
  // A point of the drawable in the picture's pixels (outside the picture on the bars).
  float toPictureX(float drawableX) const { return (drawableX - float(x)) / scaleX(); }
  float toPictureY(float drawableY) const { return (drawableY - float(y)) / scaleY(); }
  // True when the drawable's point lies on the picture.
  bool inPicture(float drawableX, float drawableY) const {
    return drawableX >= float(x) && drawableX < float(x + width) && drawableY >= float(y) &&
           drawableY < float(y + height);
  }
};

}  // namespace host
