// Image loading through the host's codecs, PNG encoding and redrawing into a canvas.
#include "host/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <mutex>

#include "host/foundation/AtomicFile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/image/ImageCodec.h"
#include "host/image/StartupPictures.h"

namespace host {

namespace {

float scaleFromName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.find("@3x") != std::string::npos) return 3;
  if (name.find("@2x") != std::string::npos) return 2;
  return 1;
}

// Far above any picture the app shows (the bundle's largest are under a megabyte); image files
// in the app's home (downloaded icons) may be anything, so only a regular file this large is read.
constexpr std::size_t kMaxImageFileBytes = 32 * 1024 * 1024;

// Every image file read goes through this byte cap. Larger files fail here.
bool readFile(const std::string& path, std::string& out) { return readWholeFile(path, out, kMaxImageFileBytes); }

}  // namespace

// A scale of zero or below becomes 1, so size() never divides by it.
Image::Image(int width, int height, std::vector<std::uint8_t> rgba, float scale)
    : width_(width), height_(height), scale_(scale > 0 ? scale : 1), rgba_(std::move(rgba)) {}

std::shared_ptr<Image> Image::named(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<Image>> cache;
  if (name.empty()) return nullptr;
  // "star" becomes "star.png". A name with any dot, such as "star.jpg", is used as given.
  std::string file = name.find('.') == std::string::npos ? name + ".png" : name;
  std::string path = Bundle::pathForResource(file, "");
  // The lock is held through loading, so concurrent requests for one name decode it once. The map
  // holds weak pointers, so an image is freed when its last user drops it and is loaded again on
  // the next request. A failed load stores nothing and is retried next time.
  std::lock_guard<std::mutex> lock(mutex);
  if (!path.empty())
    if (auto cached = cache[path].lock()) return cached;
  if (path.empty()) {
    logWrite("Image: no image named \"" + printable(name) + "\" in the bundle\n");
    return nullptr;
  }
  auto image = fromFile(path);
  if (image) cache[path] = image;
  return image;
}

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
  // A picture of the start may have been decoded ahead, while the GL driver loaded.
  DecodedImage ahead;
  // A decoded startup picture is handed over instead of reading the file, and its scale still
  // comes from the file name.
  if (StartupPictures::take(path, ahead))
    return std::make_shared<Image>(ahead.width, ahead.height, std::move(ahead.rgba), scaleFromName(path));
  std::string bytes;
  if (!readFile(path, bytes)) return nullptr;
  auto image = fromData(bytes, scaleFromName(path));
  if (!image) logWrite("Image: cannot decode " + printable(path) + "\n");
  return image;
}

std::shared_ptr<Image> Image::fromData(const std::string& bytes, float scale) {
  DecodedImage decoded;
  if (bytes.empty() || !ImageCodec::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), decoded))
    return nullptr;
  return std::make_shared<Image>(decoded.width, decoded.height, std::move(decoded.rgba), scale);
}

std::shared_ptr<Image> Image::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, float scale) {
  // The byte count must equal width × height × 4. For example, a 2×3 image needs 24 bytes;
  // anything else gives null.
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return nullptr;
  return std::make_shared<Image>(width, height, std::move(rgba), scale);
}

bool Image::pngData(std::string& out) const {
  // The copy is un-premultiplied for PNG: each colour becomes round(c × 255 / a), capped at 255.
  // For example, c=64 with a=128 gives (16320+64)/128 = 128. Pixels with alpha 0 or 255 keep their
  // bytes.
  std::vector<std::uint8_t> straight(rgba_);
  for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
    unsigned a = straight[i + 3];
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c) straight[i + c] = std::uint8_t(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
  }
  return ImageCodec::encodePng(straight.data(), width_, height_, 4, out);
}

std::shared_ptr<Image> Image::drawnInCanvas(Size canvas, const Rect& rect) const {
  // The canvas size in points is rounded to whole pixels, one per point.
  int cw = int(std::lround(canvas.width)), ch = int(std::lround(canvas.height));
  if (cw <= 0 || ch <= 0) return nullptr;
  std::vector<std::uint8_t> out(std::size_t(cw) * ch * 4, 0);
  // A rect with no area, or an image with no pixels, leaves the canvas fully transparent.
  if (rect.size.width > 0 && rect.size.height > 0 && width_ > 0 && height_ > 0) {
    for (int y = 0; y < ch; ++y) {
      // v is how far the pixel centre lies down through rect. Rows outside [0,1) stay transparent.
      // For example, with rect y 10 and height 20, row 10 gives v = 0.025.
      float v = (y + 0.5f - rect.origin.y) / rect.size.height;
      if (v < 0 || v >= 1) continue;
      for (int x = 0; x < cw; ++x) {
        float u = (x + 0.5f - rect.origin.x) / rect.size.width;
        if (u < 0 || u >= 1) continue;
        // Bilinear sample at the source position of this pixel's centre.
        float sx = std::clamp(u * width_ - 0.5f, 0.0f, float(width_ - 1));
        float sy = std::clamp(v * height_ - 0.5f, 0.0f, float(height_ - 1));
        // The clamp above keeps sx and sy at zero or more, so truncation finds the top-left
        // neighbour.
        int x0 = int(sx), y0 = int(sy);
        // The right and bottom neighbours are clamped to the last column and row, so a one-pixel
        // image samples itself.
        int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
        float fx = sx - x0, fy = sy - y0;
        for (int c = 0; c < 4; ++c) {
          auto at = [&](int px, int py) { return float(rgba_[(std::size_t(py) * width_ + px) * 4 + c]); };
          float top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
          float bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
          // All four premultiplied channels, alpha included, are blended with the same weights.
          // The result therefore stays premultiplied.
          out[(std::size_t(y) * cw + x) * 4 + c] = std::uint8_t(std::lround(top * (1 - fy) + bottom * fy));
        }
      }
    }
  }
  return std::make_shared<Image>(cw, ch, std::move(out), 1);
}

}  // namespace host
