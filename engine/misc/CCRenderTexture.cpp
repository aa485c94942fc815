// Render textures.
#include "engine/misc/CCRenderTexture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/base/ccUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/matrix/mat4.h"
#include "engine/matrix/matrix.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprites/CCSprite.h"
#include "host/foundation/Printable.h"

namespace canvas {

CCRenderTexture::CCRenderTexture()
    : sprite_(nullptr),
      fbo_(0),
      depthRenderBuffer_(0),
      oldFBO_(0),
      texture_(nullptr),
      textureCopy_(nullptr),
      pixelFormat_(kCCTexturePixelFormat_RGBA8888) {}

// texture_ is not released here because the sprite holds it. GL names are deleted only when
// non-zero.
CCRenderTexture::~CCRenderTexture() {
  if (sprite_) sprite_->release();
  if (textureCopy_) textureCopy_->release();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depthRenderBuffer_) glDeleteRenderbuffers(1, &depthRenderBuffer_);
}

CCRenderTexture* CCRenderTexture::create(int width, int height) {
  return create(width, height, kCCTexturePixelFormat_RGBA8888, 0);
}

CCRenderTexture* CCRenderTexture::create(int width, int height, CCTexturePixelFormat format) {
  return create(width, height, format, 0);
}

CCRenderTexture* CCRenderTexture::create(int width, int height, CCTexturePixelFormat format,
                                         GLuint depthStencilFormat) {
  CCRenderTexture* node = new CCRenderTexture();
  // A failed init deletes the object instead of autoreleasing it, so every create overload can
  // return null.
  if (!node->initWithWidthAndHeight(width, height, format, depthStencilFormat)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool CCRenderTexture::initWithWidthAndHeight(int width, int height, CCTexturePixelFormat format,
                                             GLuint depthStencilFormat) {
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO_);

  // Points become pixels through the content scale factor, with truncation. Example: 100 x 60
  // points at scale 2 give 200 x 120. Without non-power-of-two support the storage grows to 256 x
  // 128, while the content size stays 200 x 120.
  const unsigned int contentW = static_cast<unsigned int>(width * scale);
  const unsigned int contentH = static_cast<unsigned int>(height * scale);
  unsigned int powW = contentW;
  unsigned int powH = contentH;
  if (!CCConfiguration::sharedConfiguration()->supportsNPOT()) {
    powW = ccNextPowerOfTwo(contentW);
    powH = ccNextPowerOfTwo(contentH);
  }

  // Pixels are zeroed at 4 bytes each, so the texture starts transparent. The buffer is freed on
  // every return path below.
  void* pixels = std::calloc(static_cast<size_t>(powW) * powH, 4);
  if (!pixels) {
    CCLog("Render texture: no memory for %u x %u pixels", powW, powH);
    return false;
  }
  pixelFormat_ = format;

  // The lambda reuses the same zeroed buffer and sizes, so the second texture matches the first.
  auto makeTexture = [&]() {
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithData(pixels, format, powW, powH,
                               CCExtent(static_cast<float>(contentW), static_cast<float>(contentH)))) {
      texture->release();
      return static_cast<CCTexture2D*>(nullptr);
    }
    return texture;
  };
  texture_ = makeTexture();
  if (!texture_) {
    std::free(pixels);
    CCLog("Render texture: the %u x %u texture could not be made", powW, powH);
    return false;
  }

  GLint oldRBO = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRBO);
  // The copy texture is made only when this extension string is reported. begin clears it.
  if (CCConfiguration::sharedConfiguration()->hasGLExtension("GL_QCOM")) textureCopy_ = makeTexture();

  glGenFramebuffers(1, &fbo_);
  // The new framebuffer stays bound while attachments are added and its status is checked. The
  // caller's bindings are restored afterwards on both paths.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);

  // A format of zero means no depth buffer. The combined depth-stencil format attaches the same
  // renderbuffer as the stencil as well.
  if (depthStencilFormat != 0) {
    glGenRenderbuffers(1, &depthRenderBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, static_cast<GLsizei>(powW),
                          static_cast<GLsizei>(powH));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderBuffer_);
    if (depthStencilFormat == 0x88F0) {  // GL_DEPTH24_STENCIL8
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRenderBuffer_);
    }
  }

  // An incomplete framebuffer would swallow every draw: refuse it rather than hand out a target
  // that silently shows nothing.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    CCLog("Render texture: the framebuffer is incomplete (status 0x%x)", status);
    // The bindings are restored first. fbo_ and depthRenderBuffer_ keep their names, and the
    // destructor deletes them when create deletes the node.
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRBO));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFBO_));
    texture_->release();
    texture_ = nullptr;
    std::free(pixels);
    return false;
  }

  // Nearest filtering makes the sprite show the texture's pixels without smoothing.
  texture_->setNearestTexParameters();
  CCSprite* sprite = CCSprite::createWithTexture(texture_);
  texture_->release();  // the sprite keeps it
  setSprite(sprite);
  sprite->setScaleY(-1);  // the texture is stored bottom-up
  sprite->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});

  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRBO));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFBO_));
  // The sprite is both a child and retained in sprite_.
  addChild(sprite);
  std::free(pixels);
  return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite) {
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
}

CCSprite* CCRenderTexture::getSprite() { return sprite_; }

void CCRenderTexture::begin() {
  // Both matrices are pushed here and popped by end, so begin and end must pair. A second begin
  // before end overwrites oldFBO_.
  CCDirector* director = CCDirector::sharedDirector();
  mxGLMatrixMode(MX_GL_PROJECTION);
  mxGLPushMatrix();
  mxGLMatrixMode(MX_GL_MODELVIEW);
  mxGLPushMatrix();
  director->setProjection(director->getProjection());

  const CCExtent& texSize = texture_->getContentSizeInPixels();
  const CCExtent winSize = director->getWinSizeInPixels();
  // The viewport covers the texture's pixels. Example: a 960 x 640 window and a 200 x 120 texture
  // give ratios 4.8 and about 5.33. The orthographic matrix built from their inverses scales by
  // those ratios and is multiplied onto the modelview matrix.
  glViewport(0, 0, static_cast<GLsizei>(texSize.width), static_cast<GLsizei>(texSize.height));
  const float widthRatio = winSize.width / texSize.width;
  const float heightRatio = winSize.height / texSize.height;
  mxMat4 ortho;
  mxMat4OrthographicProjection(&ortho, -1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio,
                               1.0f / heightRatio, -1, 1);
  mxGLMultMatrix(&ortho);

  // This saves the binding current at begin, replacing the value saved in init, so end returns to
  // whatever framebuffer was bound.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFBO_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // With the copy texture, the copy is attached and cleared first, then the main texture is
  // reattached for drawing.
  if (textureCopy_) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureCopy_->getName(), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
  }
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                     GLbitfield flags) {
  begin();
  GLfloat oldColor[4] = {0, 0, 0, 0};
  GLfloat oldDepth = 0;
  GLint oldStencil = 0;
  // For each buffer named in flags, the old clear value is saved, the new one set and used, and
  // the old one restored. The global clear state is left as before. The short overload clears
  // colour only.
  if (flags & GL_COLOR_BUFFER_BIT) {
    glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
    glClearColor(r, g, b, a);
  }
  if (flags & GL_DEPTH_BUFFER_BIT) {
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
    glClearDepthf(depthValue);
  }
  if (flags & GL_STENCIL_BUFFER_BIT) {
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
    glClearStencil(stencilValue);
  }
  glClear(flags);
  if (flags & GL_COLOR_BUFFER_BIT) glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
  if (flags & GL_DEPTH_BUFFER_BIT) glClearDepthf(oldDepth);
  if (flags & GL_STENCIL_BUFFER_BIT) glClearStencil(oldStencil);
}

void CCRenderTexture::end() {
  // Undoes begin: the saved framebuffer is rebound, the director's viewport is reset, and both
  // matrices are popped.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFBO_));
  CCDirector::sharedDirector()->setViewport();
  mxGLMatrixMode(MX_GL_PROJECTION);
  mxGLPopMatrix();
  mxGLMatrixMode(MX_GL_MODELVIEW);
  mxGLPopMatrix();
}

void CCRenderTexture::visit() {
  // Only sprite_ is visited, not the other children, and draw does nothing, so the node shows just
  // the texture through the flipped sprite.
  if (!visible_) return;
  mxGLPushMatrix();
  transform();
  if (sprite_) sprite_->visit();
  draw();
  mxGLPopMatrix();
  orderOfArrival_ = 0;
}

void CCRenderTexture::draw() {}

CCImage* CCRenderTexture::newCCImage(bool flipImage) {
  if (!texture_) return nullptr;
  const CCExtent& size = texture_->getContentSizeInPixels();
  const int w = static_cast<int>(size.width);
  const int h = static_cast<int>(size.height);
  // The size is truncated to whole pixels, and a zero or negative size returns null before any GL
  // call.
  if (w <= 0 || h <= 0) return nullptr;
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  std::vector<unsigned char> pixels(rowBytes * h);

  begin();
  // The read happens between begin and end, so it reads the texture's framebuffer. Pack alignment
  // 1 keeps rows at exactly w * 4 bytes, which matches the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  end();

  // Flipping copies input row h-1-row into each output row. Example with h = 3: output rows 0, 1
  // and 2 take input rows 2, 1 and 0.
  if (flipImage) {
    std::vector<unsigned char> flipped(pixels.size());
    for (int row = 0; row < h; ++row) {
      std::memcpy(&flipped[row * rowBytes], &pixels[(h - 1 - row) * rowBytes], rowBytes);
    }
    pixels.swap(flipped);
  }
  // The image is returned with the caller's reference. If it cannot be initialised, it is released
  // and null is returned.
  CCImage* image = new CCImage();
  if (!image->initWithImageData(pixels.data(), static_cast<long>(pixels.size()), kCCImageFormatRawData, w, h,
                                8)) {
    image->release();
    return nullptr;
  }
  return image;
}

bool CCRenderTexture::saveToFile(const char* fileName, CCImageFormat) {
  if (!fileName) return false;
  CCImage* image = newCCImage(true);
  if (!image) return false;
  // The name is appended directly to the writable path, and no separator is added.
  const std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + fileName;
  const bool saved = image->saveToFile(path.c_str(), true);
  if (!saved) CCLog("Render texture: could not save \"%s\"", host::printable(path).c_str());
  // The image is released whether or not the save succeeded.
  image->release();
  return saved;
}

}  // namespace canvas
