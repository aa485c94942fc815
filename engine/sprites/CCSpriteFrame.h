// One image inside a sprite sheet: a texture (or the name of its file), the image's rectangle in
// it (possibly stored turned by 90 degrees), and how it was trimmed (the offset from the centre
// of the untrimmed image and the untrimmed size). Geometry is kept in pixels and in points.
#pragma once

#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace canvas {

class CCTexture2D;

class CCSpriteFrame : public CCObject {
 public:
  CCSpriteFrame();
  ~CCSpriteFrame() override;

  // Geometry in pixels; autoreleased.
  static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRectangle& rectInPixels, bool rotated,
                                          const CCPoint& offsetInPixels,
                                          const CCExtent& originalSizeInPixels);
  // Retains the texture; stores the pixel values and their point equivalents. True.
  bool initWithTexture(CCTexture2D* texture, const CCRectangle& rectInPixels, bool rotated,
                       const CCPoint& offsetInPixels, const CCExtent& originalSizeInPixels);
  // The same with a texture file name in place of the texture.
  bool initWithTextureFilename(const char* fileName, const CCRectangle& rectInPixels, bool rotated,
                               const CCPoint& offsetInPixels, const CCExtent& originalSizeInPixels);

  // A new frame owned by the caller, with this frame's file name, pixel values and texture.
  CCObject* copyWithTarget(CCCopyTarget* target) override;

  // The texture, or the texture cache's texture of the file name (not stored), or null.
  CCTexture2D* getTexture();
  void setTexture(CCTexture2D* texture);

  const CCRectangle& getRect() const { return rect_; }
  const CCRectangle& getRectInPixels() const { return rectInPixels_; }
  bool isRotated() const { return rotated_; }
  const CCPoint& getOffset() const { return offset_; }
  const CCPoint& getOffsetInPixels() const { return offsetInPixels_; }
  const CCExtent& getOriginalSize() const { return originalSize_; }
  const CCExtent& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
  const std::string& getTextureFilename() const { return textureFilename_; }

 private:
  void setGeometry(const CCRectangle& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                   const CCExtent& originalSizeInPixels);

  CCPoint offset_;
  CCExtent originalSize_;
  CCRectangle rectInPixels_;
  bool rotated_;
  CCRectangle rect_;
  CCPoint offsetInPixels_;
  CCExtent originalSizeInPixels_;
  CCTexture2D* texture_;  // retained
  std::string textureFilename_;
};

}  // namespace canvas
