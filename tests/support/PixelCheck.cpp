// Pixel read-back with the shared tolerance.
#include "PixelCheck.h"

#include "host/image/ImageCodec.h"

#include <cstdlib>
#include <vector>

namespace testsupport {

Rgba readPixel(host::Surface& surface, int x, int y) {
  std::vector<uint8_t> bytes;
  // All -1 marks a failed read. On success the four bytes are taken in RGBA order.
  if (!surface.readPixels(x, y, 1, 1, bytes)) return {-1, -1, -1, -1};
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

::testing::AssertionResult pixelNear(host::Surface& surface, int x, int y, Rgba expected) {
  Rgba got = readPixel(surface, x, y);
  // Unlike GameTestFixture::rgbNear, alpha is compared too. The first channel off by more than
  // kPixelTolerance fails the check.
  for (int i = 0; i < 4; ++i) {
    if (std::abs(got[i] - expected[i]) > kPixelTolerance) {
      return ::testing::AssertionFailure()
             << "pixel (" << x << ", " << y << ") is (" << got[0] << ", " << got[1] << ", " << got[2] << ", "
             << got[3] << "), expected (" << expected[0] << ", " << expected[1] << ", " << expected[2] << ", "
             << expected[3] << ") +-" << kPixelTolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

std::string solidPng(int width, int height, Rgba colour) {
  // Width is widened to size_t before multiplying, so the byte count is worked out in size_t, not
  // int.
  std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    for (int c = 0; c < 4; ++c) pixels[i + c] = std::uint8_t(colour[c]);
  std::string png;
  // A failed encode clears whatever partial output it left, so callers see empty.
  if (!host::ImageCodec::encodePng(pixels.data(), width, height, 4, png)) png.clear();
  return png;
}

}  // namespace testsupport
