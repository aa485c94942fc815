// A decoded bitmap in memory: tightly packed RGBA8888 rows top to bottom, made from encoded
// image bytes (PNG, JPEG, TIFF through the host decoders, WebP through libwebp), raw pixels or a
// text rendered with a system font, and saved as PNG or JPEG. Depends on the file utilities and
// the host's image codecs and text renderer. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/CCObject.h"

namespace host {
struct DecodedImage;
}

namespace canvas {

// How initWithImageData reads its bytes; only WebP and raw pixels change the decoding path.
enum CCImageFormat : int32_t {
  kCCImageFormatJPG = 0,
  kCCImageFormatPNG = 1,
  kCCImageFormatTIFF = 2,
  kCCImageFormatWEBP = 3,
  kCCImageFormatRawData = 4,
  kCCImageFormatUnKnown = 5,
};

// Low nibble horizontal (1 left, 2 right, 3 centre), high nibble vertical (1 top, 2 bottom,
// 3 centre).
enum CCTextAlignMask : uint8_t {
  kAlignCenter = 0x33,
  kAlignTop = 0x13,
  kAlignTopRight = 0x12,
  kAlignRight = 0x32,
  kAlignBottomRight = 0x22,
  kAlignBottom = 0x23,
  kAlignBottomLeft = 0x21,
  kAlignLeft = 0x31,
  kAlignTopLeft = 0x11,
};

class CCImage : public CCObject {
 public:
  CCImage();
  ~CCImage() override;

  virtual uint16_t getWidth() const { return width; }
  virtual uint16_t getHeight() const { return height; }
  virtual int32_t getBitsPerComponent() const { return bitsPerComponent; }
  // Null until an image was made.
  unsigned char* getData() const { return pixels.empty() ? nullptr : const_cast<unsigned char*>(pixels.data()); }
  bool hasAlpha() const { return alpha; }
  bool isPremultipliedAlpha() const { return premultiplied; }

  // Reads and decodes a file resolved by the file utilities. False for missing, empty or
  // undecodable files and for images wider or higher than 65535 pixels or beyond the decoders'
  // pixel budget (host::ImageCodec::kMaxPixels).
  bool initWithImageFile(const char* path, CCImageFormat format = kCCImageFormatPNG);
  // Decodes bytes; width, height and bits per component apply to raw pixels only, which must
  // supply at least width x height x 4 bytes.
  bool initWithImageData(const void* bytes, long length, CCImageFormat format = kCCImageFormatUnKnown,
                         int width = 0, int height = 0, int bitsPerComponent = 8);
  // Renders text into a premultiplied bitmap; width and height 0 fit the text. False for null
  // text or when neither the named font nor the system font can be opened.
  bool initWithString(const char* text, int width = 0, int height = 0,
                      CCTextAlignMask alignMask = kAlignCenter, const char* fontName = nullptr,
                      int fontSize = 0, float fillRed = 1, float fillGreen = 1, float fillBlue = 1,
                      bool shadowEnabled = false, float shadowOffsetX = 0, float shadowOffsetY = 0,
                      float shadowOpacity = 0, float shadowBlur = 0, bool strokeEnabled = false,
                      float strokeRed = 1, float strokeGreen = 1, float strokeBlue = 1,
                      float strokeSize = 1);
  // Writes a PNG when the path contains ".png", else a JPEG of full quality, atomically. False
  // when there is no image or the encoding or the write failed.
  bool saveToFile(const char* path, bool toRGB = true);

 protected:
  bool initWithPlatformData(const unsigned char* bytes, long length);
  bool initWithWebpData(const unsigned char* bytes, long length);
  bool initWithRawData(const unsigned char* bytes, long length, int width, int height,
                       int bitsPerComponent);

  uint16_t width;
  uint16_t height;
  int32_t bitsPerComponent;
  // Width x height x 4 bytes; a decoded file's pixels are taken over from the decoder, not copied,
  // so that a large image is never held twice while it becomes a texture.
  std::vector<unsigned char> pixels;
  bool alpha;
  bool premultiplied;

 private:
  // Takes over the pixels of a decoded picture (moved out of image); false when they do not fit.
  bool initWithDecodedImage(host::DecodedImage& image);
};

}  // namespace canvas
