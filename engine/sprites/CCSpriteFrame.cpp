// Sprite frames.
#include "engine/sprites/CCSpriteFrame.h"

#include "engine/director/CCDirector.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

namespace canvas {

CCSpriteFrame::CCSpriteFrame() : rotated_(false), texture_(nullptr) {}

CCSpriteFrame::~CCSpriteFrame() {
  if (texture_) texture_->release();
}

// Takes geometry in pixels; the result of initWithTexture is not checked because that method
// returns true.
CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRectangle& rectInPixels,
                                                bool rotated, const CCPoint& offsetInPixels,
                                                const CCExtent& originalSizeInPixels) {
  CCSpriteFrame* frame = new CCSpriteFrame();
  frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
  frame->autorelease();
  return frame;
}

void CCSpriteFrame::setGeometry(const CCRectangle& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                                const CCExtent& originalSizeInPixels) {
  // Points are pixels divided by the content scale factor. For example, with a factor of 2, a
  // pixel rectangle of (10, 20, 64, 32) becomes (5, 10, 32, 16) in points.
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  rectInPixels_ = rectInPixels;
  rect_ = CCRectangle(rectInPixels.origin.x / scale, rectInPixels.origin.y / scale,
                      rectInPixels.size.width / scale, rectInPixels.size.height / scale);
  rotated_ = rotated;
  offsetInPixels_ = offsetInPixels;
  offset_ = CCPoint(offsetInPixels.x / scale, offsetInPixels.y / scale);
  originalSizeInPixels_ = originalSizeInPixels;
  originalSize_ = CCExtent(originalSizeInPixels.width / scale, originalSizeInPixels.height / scale);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRectangle& rectInPixels, bool rotated,
                                    const CCPoint& offsetInPixels, const CCExtent& originalSizeInPixels) {
  // The new texture is retained before the old one is released, so passing the current texture
  // again cannot free it.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  setGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
  return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* fileName, const CCRectangle& rectInPixels,
                                            bool rotated, const CCPoint& offsetInPixels,
                                            const CCExtent& originalSizeInPixels) {
  if (texture_) texture_->release();
  texture_ = nullptr;
  // A null name is stored as empty, and getTexture then returns null for this frame.
  textureFilename_ = fileName ? fileName : "";
  setGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
  return true;
}

// The copy is not autoreleased, so it starts owned by the caller. It first gets the file name and
// geometry, and then shares this frame's texture through setTexture, which retains it.
CCObject* CCSpriteFrame::copyWithTarget(CCCopyTarget*) {
  CCSpriteFrame* copy = new CCSpriteFrame();
  copy->initWithTextureFilename(textureFilename_.c_str(), rectInPixels_, rotated_, offsetInPixels_,
                                originalSizeInPixels_);
  copy->setTexture(texture_);
  return copy;
}

CCTexture2D* CCSpriteFrame::getTexture() {
  if (texture_) return texture_;
  // The cache lookup result is not stored, so every call without a texture asks the texture cache
  // again.
  if (!textureFilename_.empty())
    return CCTextureCache::sharedTextureCache()->addImage(textureFilename_.c_str());
  return nullptr;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
  // Returning early for the same pointer keeps the release below from freeing a texture that only
  // this frame holds.
  if (texture == texture_) return;
  if (texture_) texture_->release();
  if (texture) texture->retain();
  texture_ = texture;
}

}  // namespace canvas
