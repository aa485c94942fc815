// An immutable bitmap for the view layer: premultiplied RGBA8 rows top to bottom, with a scale
// (pixels per point) taken from an "@2x" in its file name. Images are shared; the drawing pass
// keeps one GL texture per live image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Object.h"
#include "host/ui/Geometry.h"

namespace host {

class Image : public Object {
 public:
  std::string runtimeClassName() const override { return "Image"; }

  // An image of the app bundle by file name ("qfcs_star.png", or without extension for ".png"),
  // at the bundle's top level. Loaded images are shared while in use. Null (and a log line) when
  // the file is missing or no image.
  static std::shared_ptr<Image> named(const std::string& name);
  // Null when the file cannot be read or decoded (a log line for undecodable files).
  static std::shared_ptr<Image> fromFile(const std::string& path);
  // Null when the bytes are no image.
  static std::shared_ptr<Image> fromData(const std::string& bytes, float scale = 1);
  // Wraps premultiplied RGBA rows (width x height x 4 bytes); null for a wrong byte count.
  static std::shared_ptr<Image> fromPixels(int width, int height, std::vector<std::uint8_t> rgba, float scale = 1);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float scale() const { return scale_; }
  // Size in points (pixels / scale).
  Size size() const { return Size{width_ / scale_, height_ / scale_}; }
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }

  // PNG bytes of the image (straight alpha); false when encoding fails.
  bool pngData(std::string& out) const;
  // A new image of canvas points (scale 1, transparent) with this image drawn stretched into
  // rect (bilinear sampling).
  std::shared_ptr<Image> drawnInCanvas(Size canvas, const Rect& rect) const;

  Image(int width, int height, std::vector<std::uint8_t> rgba, float scale);

 private:
  int width_;
  int height_;
  float scale_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace host
