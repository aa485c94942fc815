// Image decoding (PNG, JPEG, TIFF, WebP; recognised by content) into tightly packed RGBA8888 rows
// top to bottom, and PNG/JPEG encoding. Built on libpng, libjpeg-turbo, libtiff and libwebp.
// Decoded images whose source has alpha come out premultiplied (colour = colour x alpha / 255,
// rounded); opaque sources get alpha 255 and are left as they are.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // The file type by its leading bytes.
  static ImageFileType detect(const std::uint8_t* data, std::size_t size);

  // Decodes any supported type. Returns false for unknown or damaged data; out is then empty.
  static bool decode(const std::uint8_t* data, std::size_t size, DecodedImage& out);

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
