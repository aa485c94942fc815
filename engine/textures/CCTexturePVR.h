// Loader of PowerVR texture containers, versions 2 and 3, plain, gzip-compressed (".gz") or in
// a CCZ container (".ccz"), uploading every mipmap level (PVRTC compressed or uncompressed) into
// one GL texture that CCTexture2D then adopts. Every length in a file is checked against the
// bytes actually read. Main thread, GL context current.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/base/CCObject.h"
#include "engine/textures/CCTexture2D.h"

namespace canvas {

// One row of the PVR pixel-format table.
struct CCPVRPixelFormatInfo {
  GLenum internalFormat;
  GLenum format;
  GLenum type;
  uint32_t bitsPerPixel;
  bool compressed;
  bool alpha;
  CCTexturePixelFormat ccPixelFormat;
};

struct CCPVRMipmap {
  const unsigned char* address;  // inside the file buffer, valid while loading only
  uint32_t length;
};

constexpr unsigned int kCCPVRMaxMipmaps = 16;

class CCTexturePVR : public CCObject {
 public:
  CCTexturePVR();
  ~CCTexturePVR() override;

  // Loads and uploads the file. On false the loader has released itself: do not use it again.
  bool initWithContentsOfFile(const char* path);

  // Keeps the GL texture alive when the loader is destroyed (it was handed on).
  void setRetainName(bool retain) { retainName = retain; }
  GLuint getName() const { return name; }
  unsigned int getWidth() const { return width; }
  unsigned int getHeight() const { return height; }
  unsigned int getNumberOfMipmaps() const { return numberOfMipmaps; }
  CCTexturePixelFormat getFormat() const { return format; }
  bool hasAlpha() const { return alpha; }
  bool hasPremultipliedAlpha() const { return premultipliedAlpha; }
  bool isForcePremultipliedAlpha() const { return forcePremultipliedAlpha; }
  // The level table (lengths only stay meaningful after loading).
  const CCPVRMipmap& mipmapAt(unsigned int index) const { return mipmaps[index]; }

 protected:
  bool unpackPVRv2Data(const unsigned char* data, unsigned long length);
  bool unpackPVRv3Data(const unsigned char* data, unsigned long length);
  bool createGLTexture();

  CCPVRMipmap mipmaps[kCCPVRMaxMipmaps];
  unsigned int numberOfMipmaps;
  unsigned int width;
  unsigned int height;
  GLuint name;
  bool alpha;
  bool premultipliedAlpha;
  bool forcePremultipliedAlpha;
  bool retainName;
  CCTexturePixelFormat format;
  const CCPVRPixelFormatInfo* pixelFormatInfo;
};

}  // namespace canvas
