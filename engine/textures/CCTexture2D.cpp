// Texture creation, pixel-format conversion and filtering.
#include "engine/textures/CCTexture2D.h"

#include <cstring>
#include <vector>

#include "engine/base/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/textures/CCTextureETC.h"
#include "engine/textures/CCTexturePVR.h"

namespace canvas {

namespace {

// The format chosen for images with alpha in initWithImagePixels; it affects only textures created
// after it is set.
CCTexturePixelFormat defaultAlphaFormat = kCCTexturePixelFormat_Default;
// Copied into each PVR texture as it loads; it is not read from the file.
bool pvrPremultiplied = false;

struct UploadFormat {
  GLenum format;
  GLenum type;
};

// Gives the GL format and type for uncompressed formats. PVRTC and others give {0, 0}, and
// initWithData then uploads nothing.
UploadFormat uploadFormatFor(CCTexturePixelFormat format) {
  switch (format) {
    case kCCTexturePixelFormat_RGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE};
    case kCCTexturePixelFormat_RGB888: return {GL_RGB, GL_UNSIGNED_BYTE};
    case kCCTexturePixelFormat_RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case kCCTexturePixelFormat_A8: return {GL_ALPHA, GL_UNSIGNED_BYTE};
    case kCCTexturePixelFormat_I8: return {GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case kCCTexturePixelFormat_AI88: return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    case kCCTexturePixelFormat_RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case kCCTexturePixelFormat_RGB5A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    default: return {0, 0};
  }
}

}  // namespace

CCTexture2D::CCTexture2D()
    : pixelFormat(kCCTexturePixelFormat_Default),
      pixelsWide(0),
      pixelsHigh(0),
      name(0),
      maxS(0),
      maxT(0),
      contentSize(0, 0),
      premultipliedAlpha(false),
      mipmaps(false),
      shaderProgram(nullptr) {}

CCTexture2D::~CCTexture2D() {
  if (shaderProgram) shaderProgram->release();
  if (name) ccGLDeleteTexture(name);
}

// Bits per pixel, used for row alignment; PVRTC formats report their compressed rate, unknown
// formats 0.
unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexturePixelFormat format) {
  switch (format) {
    case kCCTexturePixelFormat_RGBA8888: return 32;
    case kCCTexturePixelFormat_RGB888: return 24;
    case kCCTexturePixelFormat_RGB565:
    case kCCTexturePixelFormat_AI88:
    case kCCTexturePixelFormat_RGBA4444:
    case kCCTexturePixelFormat_RGB5A1: return 16;
    case kCCTexturePixelFormat_A8:
    case kCCTexturePixelFormat_I8: return 8;
    case kCCTexturePixelFormat_PVRTC4: return 4;
    case kCCTexturePixelFormat_PVRTC2: return 2;
    default: return 0;
  }
}

// contentSize is kept in pixels; dividing by the content scale gives points, e.g. 200 pixels at
// scale 2 are 100 points.
CCExtent CCTexture2D::getContentSize() {
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  return CCExtent(contentSize.width / scale, contentSize.height / scale);
}

void CCTexture2D::setShaderProgram(CCGLProgram* program) {
  // The new program is retained before the old one is released, so passing the current program
  // never drops its count to zero.
  if (program) program->retain();
  if (shaderProgram) shaderProgram->release();
  shaderProgram = program;
}

bool CCTexture2D::initWithData(const void* data, CCTexturePixelFormat format, unsigned int wide,
                               unsigned int high, const CCExtent& contentSizeInPixels) {
  // Unpack alignment is the largest of 8, 4, 2 dividing a row. Example: RGB888, 10 wide, is 240
  // bits (30 bytes); neither 64 nor 32 divides it, 16 does, so alignment is 2.
  const unsigned int bitsPerRow = bitsPerPixelForFormat(format) * wide;
  GLint alignment = 1;
  if (bitsPerRow % 64 == 0)
    alignment = 8;
  else if (bitsPerRow % 32 == 0)
    alignment = 4;
  else if (bitsPerRow % 16 == 0)
    alignment = 2;
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

  // A new GL name is generated on each call and owned by this texture; the destructor deletes it.
  glGenTextures(1, &name);
  ccGLBindTexture2D(name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const UploadFormat upload = uploadFormatFor(format);
  if (upload.format != 0)
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), static_cast<GLsizei>(wide),
                 static_cast<GLsizei>(high), 0, upload.format, upload.type, data);

  contentSize = contentSizeInPixels;
  pixelFormat = format;
  pixelsWide = wide;
  pixelsHigh = high;
  // maxS and maxT are the used fraction of the texture. Example: content 100 pixels wide in a
  // 128-wide texture gives maxS 0.78125.
  maxS = contentSizeInPixels.width / static_cast<float>(wide);
  maxT = contentSizeInPixels.height / static_cast<float>(high);
  // Reset here; initWithImagePixels sets the image's value after this returns, so that order must
  // stay.
  premultipliedAlpha = false;
  mipmaps = false;
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
  return true;
}

bool CCTexture2D::initWithImage(CCImage* image) {
  // An image that was never decoded has no pixels to convert.
  if (!image || !image->getData()) return false;
  const unsigned int width = image->getWidth();
  const unsigned int height = image->getHeight();
  const unsigned int maxSize =
      static_cast<unsigned int>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
  // Images wider or taller than the GPU's maximum texture size are refused before any conversion.
  if (width > maxSize || height > maxSize) return false;
  initWithImagePixels(image, width, height);
  return true;
}

bool CCTexture2D::initWithImagePixels(CCImage* image, unsigned int width, unsigned int height) {
  const bool hasAlpha = image->hasAlpha();
  CCTexturePixelFormat format;
  // With alpha, the process-wide default decides. Without it, 8-bit components keep RGB888 and
  // fewer go to RGB565.
  if (hasAlpha)
    format = defaultAlphaFormat;
  else
    format = image->getBitsPerComponent() >= 8 ? kCCTexturePixelFormat_RGB888
                                               : kCCTexturePixelFormat_RGB565;
  const size_t n = size_t(width) * height;
  const unsigned char* in = image->getData();
  std::vector<uint16_t> out16;
  std::vector<unsigned char> out8;
  const void* upload = in;
  // Reads channel c of pixel i in the four-byte RGBA buffer.
  auto pixel = [in](size_t i, int c) -> unsigned { return in[i * 4 + c]; };

  switch (format) {
    case kCCTexturePixelFormat_RGB565:
      out16.resize(n);
      for (size_t i = 0; i < n; ++i) {
        // Images without alpha are read as three bytes per pixel.
        const unsigned char* p = hasAlpha ? in + i * 4 : in + i * 3;
        // Keeps the top 5, 6, 5 bits. Example: (255, 128, 0) gives (31 << 11) | (32 << 5) | 0 =
        // 0xFC00.
        out16[i] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
      }
      upload = out16.data();
      break;
    case kCCTexturePixelFormat_RGBA4444:
      out16.resize(n);
      for (size_t i = 0; i < n; ++i)
        out16[i] = static_cast<uint16_t>(((pixel(i, 0) >> 4) << 12) | ((pixel(i, 1) >> 4) << 8) |
                                         ((pixel(i, 2) >> 4) << 4) | (pixel(i, 3) >> 4));
      upload = out16.data();
      break;
    case kCCTexturePixelFormat_RGB5A1:
      out16.resize(n);
      for (size_t i = 0; i < n; ++i)
        out16[i] = static_cast<uint16_t>(((pixel(i, 0) >> 3) << 11) | ((pixel(i, 1) >> 3) << 6) |
                                         ((pixel(i, 2) >> 3) << 1) | (pixel(i, 3) >> 7));
      upload = out16.data();
      break;
    case kCCTexturePixelFormat_A8:
      out8.resize(n);
      for (size_t i = 0; i < n; ++i) out8[i] = static_cast<unsigned char>(pixel(i, 3));
      upload = out8.data();
      break;
    case kCCTexturePixelFormat_RGB888:
      // Without alpha the buffer is already three bytes per pixel and is uploaded as it is; with
      // alpha the fourth byte of each pixel is dropped.
      if (hasAlpha) {
        out8.resize(n * 3);
        for (size_t i = 0; i < n; ++i) std::memcpy(&out8[i * 3], in + i * 4, 3);
        upload = out8.data();
      }
      break;
    default:
      break;  // RGBA8888 (and other formats) upload the image buffer unchanged
  }
  // out8 and out16 live until the end of this function, so the pointer passed to the upload stays
  // valid.
  initWithData(upload, format, width, height,
               CCExtent(static_cast<float>(width), static_cast<float>(height)));
  premultipliedAlpha = image->isPremultipliedAlpha();
  return true;
}

bool CCTexture2D::initWithString(const char* text, const ccFontDefinition& definition) {
  int vertical;
  // Vertical alignment sets bits 0x10 (top), 0x20 (bottom) or both (center); any other value fails
  // before an image is made.
  switch (definition.vertAlignment) {
    case kCCVerticalTextAlignmentTop: vertical = 0x10; break;
    case kCCVerticalTextAlignmentCenter: vertical = 0x30; break;
    case kCCVerticalTextAlignmentBottom: vertical = 0x20; break;
    default: return false;
  }
  int horizontal;
  // Horizontal bits: 0x1 left, 0x2 for anything not left or center, both for center. Center/center
  // gives mask 0x33.
  if (definition.alignment == kCCTextAlignmentCenter)
    horizontal = 0x3;
  else if (definition.alignment == kCCTextAlignmentLeft)
    horizontal = 0x1;
  else
    horizontal = 0x2;
  const auto mask = static_cast<CCTextAlignMask>(vertical | horizontal);

  const ccFontShadow& shadow = definition.shadow;
  const ccFontStroke& stroke = definition.stroke;
  auto* image = new CCImage();
  // Colours go in as 0-1 fractions. Shadow and stroke values are passed as zero when that effect
  // is disabled.
  bool ok = image->initWithString(
      text, static_cast<int>(definition.dimensions.width),
      static_cast<int>(definition.dimensions.height), mask, definition.fontName.c_str(),
      definition.fontSize, definition.fontFillColor.r / 255.0f, definition.fontFillColor.g / 255.0f,
      definition.fontFillColor.b / 255.0f, shadow.enabled,
      shadow.enabled ? shadow.offset.width : 0.0f, shadow.enabled ? shadow.offset.height : 0.0f,
      shadow.enabled ? shadow.opacity : 0.0f, shadow.enabled ? shadow.blur : 0.0f, stroke.enabled,
      stroke.enabled ? stroke.color.r / 255.0f : 0.0f, stroke.enabled ? stroke.color.g / 255.0f : 0.0f,
      stroke.enabled ? stroke.color.b / 255.0f : 0.0f, stroke.enabled ? stroke.size : 0.0f);
  if (ok) ok = initWithImage(image);
  // The image is released whether or not it rendered; the texture holds its own GL copy of the
  // pixels.
  image->release();
  return ok;
}

bool CCTexture2D::initWithPVRFile(const char* path) {
  auto* pvr = new CCTexturePVR();
  if (!pvr->initWithContentsOfFile(path)) return false;  // the loader released itself
  // Keeping the name lets this texture own the GL texture after the loader is released; the
  // destructor deletes it.
  pvr->setRetainName(true);
  name = pvr->getName();
  pixelsWide = pvr->getWidth();
  pixelsHigh = pvr->getHeight();
  contentSize = CCExtent(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
  // PVR data fills the whole texture, so the full 0-1 range is content.
  maxS = maxT = 1.0f;
  premultipliedAlpha = pvrPremultiplied;
  pixelFormat = pvr->getFormat();
  // Mipmaps are recorded so the filter setters choose mipmap minification.
  mipmaps = pvr->getNumberOfMipmaps() > 1;
  pvr->release();
  return true;
}

bool CCTexture2D::initWithETCFile(const char* path) {
  auto* etc = new CCTextureETC();
  bool ok = etc->initWithFile(path);
  // Only the loader's success is returned; the loader is released either way.
  etc->release();
  return ok;
}

void CCTexture2D::setNearestTexParameters() {
  // glTexParameteri acts on the bound texture, so this texture is bound first.
  ccGLBindTexture2D(name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void CCTexture2D::setLinearTexParameters() {
  ccGLBindTexture2D(name);
  // With mipmaps, minification picks the nearest level and filters linearly inside it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexturePixelFormat format) { defaultAlphaFormat = format; }
CCTexturePixelFormat CCTexture2D::defaultAlphaPixelFormat() { return defaultAlphaFormat; }
// Like the alpha format default, this applies only to PVR files loaded afterwards.
void CCTexture2D::setPVRHasPremultipliedAlpha(bool flag) { pvrPremultiplied = flag; }
bool CCTexture2D::pvrHasPremultipliedAlpha() { return pvrPremultiplied; }

}  // namespace canvas
