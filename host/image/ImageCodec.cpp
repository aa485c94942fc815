// Dispatch of image data to the decoder of its type.
#include "host/image/ImageCodec.h"

#include <cstring>
#include <new>
#include <string>

#include "host/image/CodecBackends.h"
#include "host/foundation/Log.h"

namespace host {

// Each test checks size before reading, so a buffer too short for a signature falls through to
// Unknown rather than being read past its end.
ImageFileType ImageCodec::detect(const std::uint8_t* data, std::size_t size) {
  if (!data) return ImageFileType::Unknown;
  static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(data, png, 8) == 0) return ImageFileType::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFileType::Jpeg;
  // TIFF is accepted in either byte order: the two-letter mark is followed by the same value
  // written little- or big-endian.
  if (size >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                    (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42)))
    return ImageFileType::Tiff;
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0)
    return ImageFileType::Webp;
  return ImageFileType::Unknown;
}

bool ImageCodec::sizeAllowed(std::uint64_t width, std::uint64_t height) {
  // The product cannot overflow, as both sides are checked first; for example, 4096 x 4096 is
  // exactly kMaxPixels and passes, while 4097 x 4096 is refused.
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

bool ImageCodec::decode(const std::uint8_t* data, std::size_t size, DecodedImage& out, const Admit& admit) {
  out = DecodedImage();
  bool ok = false;
  switch (detect(data, size)) {
    case ImageFileType::Png:
      ok = codec::decodePng(data, size, out, admit);
      break;
    case ImageFileType::Jpeg:
      ok = codec::decodeJpeg(data, size, out, admit);
      break;
    case ImageFileType::Tiff:
      ok = codec::decodeTiff(data, size, out, admit);
      break;
    case ImageFileType::Webp:
      ok = codec::decodeWebp(data, size, out, admit);
      break;
    case ImageFileType::Unknown: break;
  }
  // PNG's decoder can fail after setting sourceHasAlpha, so a failure resets out to leave it
  // empty.
  if (!ok) out = DecodedImage();
  return ok;
}

bool ImageCodec::encodePng(const std::uint8_t* pixels, int width, int height, int channels,
                           std::string& out) {
  // Cleared first, so every false return, including the argument checks below, leaves out empty.
  out.clear();
  if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
  return codec::encodePng(pixels, width, height, channels, out);
}

bool ImageCodec::encodeJpeg(const std::uint8_t* rgb, int width, int height, int quality,
                            std::string& out) {
  out.clear();
  if (!rgb || width <= 0 || height <= 0 || quality < 1 || quality > 100) return false;
  return codec::encodeJpeg(rgb, width, height, quality, out);
}

void ImageCodec::premultiply(std::uint8_t* rgba, std::size_t pixelCount) {
  for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    unsigned a = rgba[3];
    if (a == 255) continue;
    // Rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100; alpha 0 gives 0.
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<std::uint8_t>((rgba[c] * a + 127) / 255);
  }
}

namespace codec {

bool checkSize(std::uint64_t width, std::uint64_t height) {
  if (ImageCodec::sizeAllowed(width, height)) return true;
  // A zero side is a damaged header rather than an oversize one, so it is refused without a log
  // line.
  if (width > 0 && height > 0)
    logWrite("Image: " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels is over the decoders' limit; not decoded\n");
  return false;
}

bool allocatePixels(DecodedImage& out, std::uint32_t width, std::uint32_t height,
                    const ImageCodec::Admit& admit) {
  if (!checkSize(width, height)) return false;
  // Cannot overflow: checkSize has already capped the area at kMaxPixels, so bytes is at most 64
  // MB.
  const std::size_t bytes = std::size_t(width) * height * 4;
  // Admit is asked before anything is allocated, so a refusal costs no memory and returns quietly.
  if (admit && !admit(bytes)) return false;
  try {
    out.rgba.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    logWrite("Image: out of memory for " + std::to_string(width) + " x " + std::to_string(height) + " pixels\n");
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

}  // namespace codec

}  // namespace host
