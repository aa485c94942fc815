// Image decoding (PNG, JPEG, TIFF, WebP; recognised by content) into tightly packed RGBA8888 rows
// top to bottom, and PNG/JPEG encoding. Built on libpng, libjpeg-turbo, libtiff and libwebp.
// Decoded images whose source has alpha come out premultiplied (colour = colour x alpha / 255,
// rounded); opaque sources get alpha 255 and are left as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

enum class ImageFileType { Unknown, Png, Jpeg, Tiff, Webp };

struct DecodedImage {
  int width = 0;
  int height = 0;
  bool sourceHasAlpha = false;  // the file carried an alpha channel (or transparency)
  bool premultiplied = false;   // the colours are multiplied by alpha (= sourceHasAlpha)
  std::vector<std::uint8_t> rgba;
};

class ImageCodec {
 public:
  // Every decoder refuses, before allocating anything for the pixels, an image whose side passes
  // the engine's 16-bit limit or whose area passes the pixel budget (64 MB of RGBA), so a header
  // cannot make it allocate without bound.
  static constexpr std::uint32_t kMaxSide = 65535;
  static constexpr std::uint64_t kMaxPixels = 16u * 1024 * 1024;
  static bool sizeAllowed(std::uint64_t width, std::uint64_t height);

  // The file type by its leading bytes.
  static ImageFileType detect(const std::uint8_t* data, std::size_t size);

  // Asked with the byte count of the decoded pixels before they are allocated; false refuses the
  // picture, and decode returns false without a log line. Called at most once a decode.
  using Admit = std::function<bool(std::size_t bytes)>;
  // Decodes any supported type. Returns false for unknown or damaged data and for images beyond
  // the limits above (with a log line); out is then empty. With admit, the pixels' memory is first
  // admitted (so that a caller holding many pictures can keep them within a budget). Never throws.
  static bool decode(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                     const Admit& admit = Admit());

  // Encodes rows of 3 (RGB) or 4 (RGBA, written as is) bytes per pixel as PNG into out.
  static bool encodePng(const std::uint8_t* pixels, int width, int height, int channels,
                        std::string& out);
  // Encodes RGB rows (3 bytes per pixel) as a baseline JPEG of quality 1..100 into out.
  static bool encodeJpeg(const std::uint8_t* rgb, int width, int height, int quality,
                         std::string& out);

  // Multiplies the colour channels of RGBA pixels by their alpha, rounded.
  static void premultiply(std::uint8_t* rgba, std::size_t pixelCount);
};

}  // namespace host
