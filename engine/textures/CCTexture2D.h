// One GL texture with what drawing needs to know of it: pixel size and format, the part holding
// content (maxS, maxT, content size), premultiplied alpha, mipmaps and the program that draws it.
// Made from a CCImage (converted to the process-wide default alpha format), raw pixels, text or
// a PVR file. Depends on the GL state cache and shader cache, the director's content scale and
// the configuration's maximum texture size. Main thread, GL context current.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

namespace canvas {

class CCGLProgram;
class CCImage;

enum CCTexturePixelFormat : int32_t {
  kCCTexturePixelFormat_RGBA8888 = 0,
  kCCTexturePixelFormat_RGB888 = 1,
  kCCTexturePixelFormat_RGB565 = 2,
  kCCTexturePixelFormat_A8 = 3,
  kCCTexturePixelFormat_I8 = 4,
  kCCTexturePixelFormat_AI88 = 5,
  kCCTexturePixelFormat_RGBA4444 = 6,
  kCCTexturePixelFormat_RGB5A1 = 7,
  kCCTexturePixelFormat_PVRTC4 = 8,
  kCCTexturePixelFormat_PVRTC2 = 9,
  kCCTexturePixelFormat_Default = kCCTexturePixelFormat_RGBA8888,
};

class CCTexture2D : public CCObject {
 public:
  CCTexture2D();
  ~CCTexture2D() override;

  virtual CCTexturePixelFormat getPixelFormat() { return pixelFormat; }
  virtual unsigned int getPixelsWide() { return pixelsWide; }
  virtual unsigned int getPixelsHigh() { return pixelsHigh; }
  virtual GLuint getName() { return name; }
  virtual float getMaxS() { return maxS; }
  virtual void setMaxS(float value) { maxS = value; }
  virtual float getMaxT() { return maxT; }
  virtual void setMaxT(float value) { maxT = value; }
  // The content size in points (pixels divided by the director's content scale factor).
  virtual CCExtent getContentSize();
  virtual CCGLProgram* getShaderProgram() { return shaderProgram; }
  // Retains the new program before releasing the old one.
  virtual void setShaderProgram(CCGLProgram* program);

  const CCExtent& getContentSizeInPixels() { return contentSize; }
  bool hasPremultipliedAlpha() { return premultipliedAlpha; }
  bool hasMipmaps() { return mipmaps; }

  // Uploads pixels (null: an empty texture of that size) in one of the formats 0 to 7.
  bool initWithData(const void* data, CCTexturePixelFormat format, unsigned int pixelsWide,
                    unsigned int pixelsHigh, const CCExtent& contentSizeInPixels);
  // False for a null image or one larger than the maximum texture size.
  bool initWithImage(CCImage* image);
  // Renders text through CCImage; false for an unknown vertical alignment or a failed render.
  bool initWithString(const char* text, const ccFontDefinition& definition);
  bool initWithPVRFile(const char* path);
  // ETC files are not decoded on this platform: always false.
  bool initWithETCFile(const char* path);

  void setNearestTexParameters();
  void setLinearTexParameters();

  static void setDefaultAlphaPixelFormat(CCTexturePixelFormat format);
  static CCTexturePixelFormat defaultAlphaPixelFormat();
  static void setPVRHasPremultipliedAlpha(bool flag);
  static bool pvrHasPremultipliedAlpha();

  // Bits per pixel of a format (0 for unknown values).
  static unsigned int bitsPerPixelForFormat(CCTexturePixelFormat format);

 protected:
  bool initWithImagePixels(CCImage* image, unsigned int width, unsigned int height);

  CCTexturePixelFormat pixelFormat;
  unsigned int pixelsWide;
  unsigned int pixelsHigh;
  GLuint name;
  float maxS;
  float maxT;
  CCExtent contentSize;
  bool premultipliedAlpha;
  bool mipmaps;
  CCGLProgram* shaderProgram;  // retained
};

}  // namespace canvas
