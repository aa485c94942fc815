// Surface pixels to a PNG file.
#include "SurfacePng.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "host/gl/Surface.h"
#include "host/image/ImageCodec.h"

namespace testsupport {

// Reading or encoding failures return false before any file is opened.
bool saveSurfaceAsPng(host::Surface& surface, const std::string& path) {
  const int w = surface.pixelWidth(), h = surface.pixelHeight();
  std::vector<std::uint8_t> rgba;
  if (!surface.makeCurrent() || !surface.readPixels(0, 0, w, h, rgba)) return false;
  // GL rows run bottom-up; images top-down.
  std::vector<std::uint8_t> flipped(rgba.size());
  const size_t row = static_cast<size_t>(w) * 4;
  // Output row y takes GL row h-1-y; with h = 3, output row 0 is GL row 2.
  for (int y = 0; y < h; ++y) std::copy_n(&rgba[static_cast<size_t>(h - 1 - y) * row], row, &flipped[y * row]);
  // Every fourth byte from index 3 is alpha, and each one is set to 255, fully opaque.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::string png;
  if (!host::ImageCodec::encodePng(flipped.data(), w, h, 4, png)) return false;
  std::ofstream out(path, std::ios::binary);
  out << png;
  // False when the file could not be opened or the write failed.
  return static_cast<bool>(out);
}

}  // namespace testsupport
