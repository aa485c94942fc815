// Image decoding, text rendering and saving for CCImage.
#include "engine/platform/CCImage.h"

#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/platform/CCFileUtils.h"
#include "host/foundation/AtomicFile.h"
#include "host/image/ImageCodec.h"
#include "host/image/StartupPictures.h"
#include "host/text/Font.h"
#include "host/text/FontMap.h"
#include "host/text/TextRenderer.h"

namespace canvas {

namespace {

// The 16-bit size fields cannot hold more, and the decoders' pixel budget applies to every
// bitmap made here; larger images are refused rather than cut.
bool sizeFits(long w, long h) {
  // Both sides must be positive before the codec's budget is asked. The cast to uint64_t therefore
  // never sees a negative value.
  return w > 0 && h > 0 && host::ImageCodec::sizeAllowed(static_cast<uint64_t>(w), static_cast<uint64_t>(h));
}

// The font for a name given as a family or as a font file's path: its last path component
// without extension; the system font when no such font is installed.
std::unique_ptr<host::Font> openFont(const char* fontName, int size) {
  std::string name = fontName ? fontName : "";
  size_t slash = name.rfind('/');
  // Directory and extension are stripped. For example, "fonts/Arial.ttf" is looked up as "Arial".
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  std::string file = host::FontMap::fileForName(name);
  std::unique_ptr<host::Font> font = file.empty() ? nullptr : host::Font::open(file, size);
  // When the named font is unknown or fails to open, the system font is tried. Null is still
  // possible, and callers check for it.
  if (!font) font = host::Font::open(host::FontMap::systemFontFile(), size);
  return font;
}

// Fills buffer with the given bytes (zeros when none are given); false when memory runs out.
bool fill(std::vector<unsigned char>& buffer, size_t size, const unsigned char* bytes = nullptr) {
  // Allocation failure of a large bitmap is turned into false instead of an exception escaping the
  // init methods.
  try {
    if (bytes)
      buffer.assign(bytes, bytes + size);
    else
      buffer.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

CCImage::CCImage()
    : width(0), height(0), bitsPerComponent(0), alpha(false), premultiplied(false) {}

CCImage::~CCImage() = default;

bool CCImage::initWithImageFile(const char* path, CCImageFormat format) {
  if (!path) return false;
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string full = files->fullPathForFilename(path);
  // A picture of the start may have been decoded ahead, while the GL driver loaded.
  if (format != kCCImageFormatWEBP && format != kCCImageFormatRawData) {
    host::DecodedImage image;
    // take hands over a picture decoded ahead for this full path. WEBP and raw requests never use
    // it.
    if (host::StartupPictures::take(full, image)) return initWithDecodedImage(image);
  }
  unsigned long size = 0;
  unsigned char* bytes = files->getFileData(full.c_str(), "rb", &size);
  bool ok = false;
  // Width and height are passed as 0, with 8 bits per component. An empty file fails here without
  // decoding.
  if (bytes && size > 0) ok = initWithImageData(bytes, static_cast<long>(size), format, 0, 0, 8);
  delete[] bytes;
  return ok;
}

bool CCImage::initWithImageData(const void* bytes, long length, CCImageFormat format, int w, int h,
                                int bpc) {
  if (!bytes || length <= 0) return false;
  const auto* in = static_cast<const unsigned char*>(bytes);
  if (format == kCCImageFormatWEBP) return initWithWebpData(in, length);
  if (format == kCCImageFormatRawData) return initWithRawData(in, length, w, h, bpc);
  // Every format other than WEBP and raw goes to the host codec.
  return initWithPlatformData(in, length);
}

bool CCImage::initWithPlatformData(const unsigned char* bytes, long length) {
  host::DecodedImage image;
  if (!host::ImageCodec::decode(bytes, static_cast<size_t>(length), image)) return false;
  return initWithDecodedImage(image);
}

bool CCImage::initWithDecodedImage(host::DecodedImage& image) {
  if (!sizeFits(image.width, image.height)) return false;
  // The pixels are moved out, leaving the caller's DecodedImage empty.
  pixels = std::move(image.rgba);
  width = static_cast<uint16_t>(image.width);
  height = static_cast<uint16_t>(image.height);
  bitsPerComponent = 8;
  alpha = true;
  // The premultiplied flag follows whether the source had alpha.
  premultiplied = image.sourceHasAlpha;
  return true;
}

bool CCImage::initWithWebpData(const unsigned char* bytes, long length) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  // Only the header is parsed here, so the size check runs before any pixel memory is allocated.
  if (WebPGetFeatures(bytes, static_cast<size_t>(length), &config.input) != VP8_STATUS_OK)
    return false;
  if (config.input.width == 0 || config.input.height == 0) return false;
  if (!sizeFits(config.input.width, config.input.height)) return false;
  const size_t w = static_cast<size_t>(config.input.width);
  const size_t h = static_cast<size_t>(config.input.height);
  std::vector<unsigned char> buffer;
  if (!fill(buffer, w * h * 4)) return false;
  config.output.colorspace = MODE_RGBA;  // not premultiplied
  // With external memory, libwebp decodes straight into buffer. WebPFreeDecBuffer then does not
  // free that buffer, so the vector still owns it.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = buffer.data();
  config.output.u.RGBA.stride = static_cast<int>(w * 4);
  config.output.u.RGBA.size = w * h * 4;
  if (WebPDecode(bytes, static_cast<size_t>(length), &config) != VP8_STATUS_OK) {
    WebPFreeDecBuffer(&config.output);
    return false;
  }
  WebPFreeDecBuffer(&config.output);
  pixels.swap(buffer);
  width = static_cast<uint16_t>(w);
  height = static_cast<uint16_t>(h);
  bitsPerComponent = 8;
  alpha = true;
  return true;
}

bool CCImage::initWithRawData(const unsigned char* bytes, long length, int w, int h, int bpc) {
  if (w == 0 || h == 0) return false;
  if (!sizeFits(w, h)) return false;
  // Four bytes per pixel are required whatever bpc says. For example, w 2 and h 3 need 24 bytes,
  // and bytes beyond that are ignored.
  const size_t size = size_t(w) * size_t(h) * 4;
  // Fewer bytes than the stated size would be read past their end.
  if (static_cast<unsigned long>(length) < size) return false;
  std::vector<unsigned char> buffer;
  if (!fill(buffer, size, bytes)) return false;
  pixels.swap(buffer);
  width = static_cast<uint16_t>(w);
  height = static_cast<uint16_t>(h);
  bitsPerComponent = bpc;
  alpha = true;
  return true;
}

bool CCImage::initWithString(const char* text, int requestedWidth, int requestedHeight,
                             CCTextAlignMask alignMask, const char* fontName, int fontSize,
                             float fillRed, float fillGreen, float fillBlue, bool shadowEnabled,
                             float shadowOffsetX, float shadowOffsetY, float /*shadowOpacity*/,
                             float shadowBlur, bool strokeEnabled, float strokeRed,
                             float strokeGreen, float strokeBlue, float strokeSize) {
  if (!text) return false;
  std::unique_ptr<host::Font> font = openFont(fontName, fontSize);
  if (!font) return false;

  // Measure: each "\n" line wrapped to the requested width; heights of the lines added up.
  const int lineHeight = font->lineHeight();
  const std::string all(text);
  int textWidth = 0, textHeight = 0;
  size_t start = 0;
  for (;;) {
    size_t end = all.find('\n', start);
    std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> wrapped = font->layoutLines(line, requestedWidth > 0 ? requestedWidth : 0);
    for (const std::string& part : wrapped) textWidth = std::max(textWidth, font->measure(part));
    int lines = static_cast<int>(wrapped.size());
    // A positive requested height caps each paragraph at requestedHeight / lineHeight lines, with
    // at least one. For example, with lineHeight 20 and requestedHeight 50, a paragraph that wraps
    // to 3 lines counts as 2, adding 40.
    if (requestedHeight > 0) lines = std::max(1, std::min(lines, requestedHeight / lineHeight));
    textHeight += lines * lineHeight;
    if (end == std::string::npos) break;
    start = end + 1;
  }

  // The high nibble selects vertical placement: 1 is top, 3 is centre, and anything else is
  // bottom. For example, with requestedHeight 100, textHeight 40 and centre, startH is 30.
  const int vertical = (alignMask >> 4) & 0x0F;
  const int horizontal = alignMask & 0x0F;
  int startH = 0;
  if (requestedHeight > textHeight) {
    if (vertical == 1)
      startH = 0;
    else if (vertical == 3)
      startH = (requestedHeight - textHeight) / 2;
    else
      startH = requestedHeight - textHeight;
  }
  // The requested size is used only when it is larger than the measured text; otherwise the box
  // shrinks to the text.
  const int boxWidth = requestedWidth != 0 && requestedWidth > textWidth ? requestedWidth : textWidth;
  const int boxHeight = requestedHeight != 0 && requestedHeight > textHeight ? requestedHeight : textHeight;

  // The margin is the larger of the rounded-up stroke and the shadow offset on each axis. For
  // example, stroke 1.5 with shadow (-3, 1) gives marginX 3 and marginY 2.
  int marginX = strokeEnabled ? static_cast<int>(std::ceil(strokeSize)) : 0;
  int marginY = marginX;
  if (shadowEnabled) {
    marginX = std::max(marginX, static_cast<int>(std::fabs(shadowOffsetX)));
    marginY = std::max(marginY, static_cast<int>(std::fabs(shadowOffsetY)));
  }
  const int bitmapWidth = boxWidth + marginX;
  const int bitmapHeight = boxHeight + marginY;
  if (!sizeFits(bitmapWidth, bitmapHeight)) return false;
  std::vector<unsigned char> buffer;
  if (!fill(buffer, size_t(bitmapWidth) * bitmapHeight * 4)) return false;

  host::TextPaint paint;
  paint.fill[0] = fillRed, paint.fill[1] = fillGreen, paint.fill[2] = fillBlue;
  paint.stroke = strokeEnabled;
  paint.strokeColor[0] = strokeRed, paint.strokeColor[1] = strokeGreen, paint.strokeColor[2] = strokeBlue;
  paint.strokeWidth = strokeSize;
  paint.shadow = shadowEnabled;
  paint.shadowOffsetX = shadowOffsetX;
  paint.shadowOffsetY = shadowOffsetY;
  paint.shadowBlur = shadowBlur;
  // The drawing rectangle is placed in a top-down space whose origin lies marginY rows above
  // the bitmap's top, as the text is drawn flipped from the bottom-up bitmap space.
  const int rectX = shadowOffsetX < 0 ? marginX : 0;
  const int rectY = shadowOffsetY > 0 ? startH : startH - marginY;
  const host::TextAlign align = horizontal == 2   ? host::TextAlign::Right
                                : horizontal == 3 ? host::TextAlign::Center
                                                  : host::TextAlign::Left;
  // The drawing area keeps the box size. The margin strip is left for the stroke and the shadow.
  host::TextRenderer::draw(buffer.data(), bitmapWidth, bitmapHeight, *font, all, rectX, rectY + marginY,
                           bitmapWidth - marginX, bitmapHeight - marginY, align, paint);

  pixels.swap(buffer);
  width = static_cast<uint16_t>(bitmapWidth);
  height = static_cast<uint16_t>(bitmapHeight);
  bitsPerComponent = 8;
  alpha = true;
  // The renderer's output is marked as premultiplied. saveToFile depends on this flag to undo the
  // premultiplication for PNG.
  premultiplied = true;
  return true;
}

bool CCImage::saveToFile(const char* path, bool toRGB) {
  if (!path || pixels.empty() || width == 0 || height == 0) return false;
  const unsigned char* data = pixels.data();
  // PNG is chosen when ".png" appears anywhere in the path. Everything else is written as JPEG at
  // quality 100.
  const bool png = std::strstr(path, ".png") != nullptr;
  const bool keepAlpha = png && !toRGB && alpha;
  const size_t count = size_t(width) * height;
  std::vector<unsigned char> rgb;
  std::vector<unsigned char> straight;
  if (keepAlpha && premultiplied) {
    // PNG stores colours not multiplied by alpha.
    straight.assign(data, data + count * 4);
    for (size_t i = 0; i < count; ++i) {
      unsigned char* p = &straight[i * 4];
      if (p[3] == 0 || p[3] == 255) continue;
      // Each colour is divided by alpha with rounding and clamped to 255. For example, colour 64
      // with alpha 128 gives (16320 + 64) / 128 = 128.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
    }
  }
  if (!keepAlpha) {
    rgb.resize(count * 3);
    // The fourth byte of each pixel is dropped. The colours are copied as stored, whether or not
    // they are premultiplied.
    for (size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], data + i * 4, 3);
  }
  std::string encoded;
  bool ok = png ? host::ImageCodec::encodePng(keepAlpha ? (straight.empty() ? data : straight.data()) : rgb.data(), width, height,
                                              keepAlpha ? 4 : 3, encoded)
                : host::ImageCodec::encodeJpeg(rgb.data(), width, height, 100, encoded);
  // The encoded file is written only through writeFileAtomically, and failure of either encoding
  // or writing returns false.
  return ok && host::writeFileAtomically(path, encoded);
}

}  // namespace canvas
