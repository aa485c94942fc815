// An off-screen drawing target: a node owning a texture attached to its own framebuffer. Callers
// draw nodes into it between begin and end; it shows the texture through a sprite child and can
// read the pixels back into an image or save them in the writable folder. Main thread, GL current.
#pragma once

#include <GLES2/gl2.h>

#include "engine/nodes/CCNode.h"
#include "engine/platform/CCImage.h"
#include "engine/textures/CCTexture2D.h"

namespace canvas {

class CCSprite;

class CCRenderTexture : public CCNode {
 public:
  CCRenderTexture();
  ~CCRenderTexture() override;

  // Size in points; RGBA8888 without depth. Null (object deleted) when it cannot be set up.
  static CCRenderTexture* create(int width, int height);
  static CCRenderTexture* create(int width, int height, CCTexturePixelFormat format);
  static CCRenderTexture* create(int width, int height, CCTexturePixelFormat format,
                                 GLuint depthStencilFormat);
  // False when the pixel buffer cannot be had or the framebuffer is incomplete (logged).
  bool initWithWidthAndHeight(int width, int height, CCTexturePixelFormat format,
                              GLuint depthStencilFormat = 0);

  // Until end, every draw call lands in the texture, at the window's pixel scale.
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  // For each buffer in flags the clear value is set, the buffer cleared and the old value restored.
  void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                      GLbitfield flags);
  void end();

  void visit() override;
  void draw() override;
  virtual CCSprite* getSprite();
  virtual void setSprite(CCSprite* sprite);

  // The texture's pixels as a new image owned by the caller (rows from the top when flipped);
  // null without a texture.
  CCImage* newCCImage(bool flipImage = true);
  // Saves the picture upright and without alpha into the writable folder (PNG or JPEG by the
  // name's extension; the format argument is not consulted). The save's real result.
  bool saveToFile(const char* fileName, CCImageFormat format = kCCImageFormatPNG);

  CCTexture2D* getTexture() { return texture_; }
  GLuint getFramebuffer() const { return fbo_; }

 protected:
  CCSprite* sprite_;  // retained
  GLuint fbo_;
  GLuint depthRenderBuffer_;
  GLint oldFBO_;
  CCTexture2D* texture_;      // kept alive by the sprite
  CCTexture2D* textureCopy_;  // retained; only with the Qualcomm extensions
  CCTexturePixelFormat pixelFormat_;
};

}  // namespace canvas
