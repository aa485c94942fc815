// Sprites: texture rectangles, frames, flipping, colour, self-rendered and batched quads.
#include "engine/sprites/CCSprite.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "engine/base/CCLog.h"
#include "engine/base/CCLogOnce.h"
#include "engine/director/CCDirector.h"
#include "engine/director/ccTimeValue.h"
#include "engine/platform/CCImage.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/sprites/CCAnimationCache.h"
#include "engine/sprites/CCSpriteBatchNode.h"
#include "engine/sprites/CCSpriteFrame.h"
#include "engine/sprites/CCSpriteFrameCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"
#include "host/foundation/Printable.h"

namespace canvas {
namespace {

// Texture-cache key under which the shared white texture is stored. Every sprite without a texture
// draws with that one texture.
const char* const kWhiteTextureKey = "cc_2x2_white_image";

// Allocates a sprite, runs the given initialiser and deletes the sprite when it fails. On success
// the sprite goes to the autorelease pool, so a caller that keeps it must retain it.
template <class Init>
CCSprite* makeSprite(Init init) {
  CCSprite* sprite = new CCSprite();
  if (!init(sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

// The cache's shared 2 x 2 white texture, made on first use.
CCTexture2D* whiteTexture() {
  CCTextureCache* cache = CCTextureCache::sharedTextureCache();
  CCTexture2D* texture = cache->textureForKey(kWhiteTextureKey);
  if (texture) return texture;
  // 16 bytes give 2 x 2 pixels of 4 bytes each; filled with 0xFF, every pixel is opaque white.
  unsigned char pixels[16];
  std::memset(pixels, 0xFF, sizeof pixels);
  CCImage* image = new CCImage();
  // If the image does not initialise, texture stays null and null is returned.
  if (image->initWithImageData(pixels, sizeof pixels, kCCImageFormatRawData, 2, 2, 8)) {
    texture = cache->addImageWithKey(image, kWhiteTextureKey);
  }
  // The image is released on both paths.
  image->release();
  return texture;
}

// The frame a sprite is made from by name; a name no loaded sheet has is logged once, since the
// sprite then shows nothing.
CCSpriteFrame* frameNamed(const char* name) {
  CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
  // The log key includes the name, so each missing name is logged once, however often it is
  // requested.
  if (!frame && name) {
    CCLogOnce(std::string("frame:") + name, "CCSprite: no sprite frame named \"%s\"",
              host::printable(name).c_str());
  }
  return frame;
}

}  // namespace

// Starting values. initWithTexture sets most of them again.
CCSprite::CCSprite()
    : textureAtlas_(nullptr),
      atlasIndex_(CCSpriteIndexNotInitialized),
      batchNode_(nullptr),
      dirty_(false),
      recursiveDirty_(false),
      hasChildren_(false),
      shouldBeHidden_(false),
      transformToBatch_(ccAffineMatrixBuildIdentity()),
      blendFunc_{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      texture_(nullptr),
      rectRotated_(false),
      quad_(),
      opacityModifyRGB_(false),
      flipX_(false),
      flipY_(false) {}

CCSprite::~CCSprite() {
  if (texture_) texture_->release();
}

// --- creation -------------------------------------------------------------------------------

CCSprite* CCSprite::create() {
  return makeSprite([](CCSprite* s) { return s->init(); });
}
CCSprite* CCSprite::create(const char* file) {
  return makeSprite([&](CCSprite* s) { return s->initWithFile(file); });
}
CCSprite* CCSprite::create(const char* file, const CCRectangle& rect) {
  return makeSprite([&](CCSprite* s) { return s->initWithFile(file, rect); });
}
CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
  return makeSprite([&](CCSprite* s) { return s->initWithTexture(texture); });
}
CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRectangle& rect) {
  return makeSprite([&](CCSprite* s) { return s->initWithTexture(texture, rect); });
}
CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
  // A null frame is refused before any sprite is allocated.
  if (!frame) return nullptr;
  return makeSprite([&](CCSprite* s) { return s->initWithSpriteFrame(frame); });
}
CCSprite* CCSprite::createWithSpriteFrameName(const char* name) {
  return createWithSpriteFrame(frameNamed(name));
}

// A null texture with a zero rectangle; setTexture then substitutes the white texture.
bool CCSprite::init() { return initWithTexture(nullptr, CCRectangleZero); }

bool CCSprite::initWithTexture(CCTexture2D* texture) {
  // Uses a rectangle covering the whole texture: a 64 x 32 texture gives (0, 0, 64, 32).
  if (!texture) return init();
  CCExtent size = texture->getContentSize();
  return initWithTexture(texture, CCRectangle(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRectangle& rect) {
  return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRectangle& rect, bool rotated) {
  if (!CCNodeRGBA::init()) return false;
  batchNode_ = nullptr;
  recursiveDirty_ = false;
  setDirty(false);
  // updateBlendFunc, reached through setTexture below, may set this back to false for a texture
  // without premultiplied alpha.
  opacityModifyRGB_ = true;
  flipX_ = flipY_ = false;
  blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  offsetPosition_ = CCPointZero;
  hasChildren_ = false;

  // Clears vertices and texture coordinates before the four corners get opaque white.
  std::memset(&quad_, 0, sizeof quad_);
  const ccColor4B white = {255, 255, 255, 255};
  quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = white;

  CCShaderCache* shaders = CCShaderCache::sharedShaderCache();
  // When there is no cache or no program, the program stays null and draw() skips the sprite.
  setShaderProgram(shaders ? shaders->programForKey(kCCShader_PositionTextureColor) : nullptr);

  // The texture must be set before the rectangle, because setTextureCoords divides by the current
  // texture's pixel size.
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  // Besides clearing the batch node, this resets the atlas index and writes local quad positions
  // for self-rendering.
  setBatchNode(nullptr);
  return true;
}

bool CCSprite::initWithFile(const char* file) {
  // A null file is refused without going to the texture cache.
  CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
  if (!texture) return false;
  return initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* file, const CCRectangle& rect) {
  CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
  if (!texture) return false;
  return initWithTexture(texture, rect);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
  if (!frame) return false;
  if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
  // Applies the frame's offset, rotation and original size, which the plain rectangle passed to
  // initWithTexture does not carry.
  setDisplayFrame(frame);
  return true;
}

bool CCSprite::initWithSpriteFrameName(const char* name) {
  CCSpriteFrame* frame = frameNamed(name);
  return frame ? initWithSpriteFrame(frame) : false;
}

// --- texture and rectangle ------------------------------------------------------------------

void CCSprite::setTexture(CCTexture2D* texture) {
  // Returns before anything else, so the texture a batched sprite already has is kept.
  if (batchNode_) return;  // a batched sprite draws with the batch node's texture
  // A null texture becomes the white texture, so an untextured sprite draws its colour over white.
  if (!texture) texture = whiteTexture();
  // Setting the same texture again skips the retain, release and blend recomputation.
  if (texture == texture_) return;
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  // The blend function follows the texture's alpha format, so it must be recomputed whenever the
  // texture changes.
  updateBlendFunc();
}

CCTexture2D* CCSprite::getTexture() { return texture_; }

void CCSprite::updateBlendFunc() {
  // With no texture or straight alpha, SRC_ALPHA scales colour by alpha. Premultiplied colour
  // already carries alpha, so it uses ONE, and vertex colours are then premultiplied as well.
  if (!texture_ || !texture_->hasPremultipliedAlpha()) {
    blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    setOpacityModifyRGB(false);
  } else {
    blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setOpacityModifyRGB(true);
  }
}

void CCSprite::setBlendFunc(ccBlendFunc blendFunc) { blendFunc_ = blendFunc; }
ccBlendFunc CCSprite::getBlendFunc() { return blendFunc_; }

// An unrotated rectangle whose untrimmed size is its own size.
void CCSprite::setTextureRect(const CCRectangle& rect) { setTextureRect(rect, false, rect.size); }

void CCSprite::setTextureRect(const CCRectangle& rect, bool rotated, const CCExtent& untrimmedSize) {
  // Set first because setTextureCoords reads it.
  rectRotated_ = rotated;
  setContentSize(untrimmedSize);
  setVertexRect(rect);
  setTextureCoords(rect);

  // The frame's offset from the centre flips with the sprite; half the trimmed margin is then
  // added. Content 100 x 80 with rect 60 x 40 and offset (0, 0) gives (20, 20), which centres the
  // trimmed image.
  CCPoint relative = unflippedOffsetPositionFromCenter_;
  if (flipX_) relative.x = -relative.x;
  if (flipY_) relative.y = -relative.y;
  offsetPosition_.x = relative.x + (contentSize_.width - rect_.size.width) / 2;
  offsetPosition_.y = relative.y + (contentSize_.height - rect_.size.height) / 2;

  // A batched sprite is only marked dirty, and updateTransform later writes transformed corners. A
  // self-rendered sprite gets local positions now.
  if (batchNode_) {
    setDirty(true);
  } else {
    setQuadPositions();
  }
}

// Writes the corners in local space with z 0. Batched sprites get transformed corners in
// updateTransform instead.
void CCSprite::setQuadPositions() {
  const float x1 = offsetPosition_.x;
  const float y1 = offsetPosition_.y;
  const float x2 = x1 + rect_.size.width;
  const float y2 = y1 + rect_.size.height;
  quad_.bl.vertices = {x1, y1, 0};
  quad_.br.vertices = {x2, y1, 0};
  quad_.tl.vertices = {x1, y2, 0};
  quad_.tr.vertices = {x2, y2, 0};
}

void CCSprite::setVertexRect(const CCRectangle& rect) { rect_ = rect; }

void CCSprite::setTextureCoords(const CCRectangle& rectInPoints) {
  // Converts points to texture pixels. Scale 2 turns (10, 0, 32, 32) into (20, 0, 64, 64).
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  const CCRectangle rect(rectInPoints.origin.x * scale, rectInPoints.origin.y * scale,
                         rectInPoints.size.width * scale, rectInPoints.size.height * scale);
  // A batched sprite maps into its atlas's texture. With no texture at all, the coordinates are
  // left unchanged.
  CCTexture2D* texture = batchNode_ ? (textureAtlas_ ? textureAtlas_->getTexture() : nullptr) : texture_;
  if (!texture) return;
  const float w = static_cast<float>(texture->getPixelsWide());
  const float h = static_cast<float>(texture->getPixelsHigh());

  // A rotated image is stored a quarter turn round in the texture, so width and height trade
  // places. Each flip therefore swaps the other axis.
  if (rectRotated_) {
    float left = rect.origin.x / w;
    // The horizontal span uses the height: with a 256-pixel-wide texture, origin x 0 and height
    // 50, right is 50 / 256.
    float right = (rect.origin.x + rect.size.height) / w;
    float top = rect.origin.y / h;
    float bottom = (rect.origin.y + rect.size.width) / h;
    if (flipX_) std::swap(top, bottom);
    if (flipY_) std::swap(left, right);
    quad_.bl.texCoords = {left, top};
    quad_.br.texCoords = {left, bottom};
    quad_.tl.texCoords = {right, top};
    quad_.tr.texCoords = {right, bottom};
  } else {
    // Gives fractions of the texture: 256 pixels wide, x 64 and width 32 give left 0.25 and right
    // 0.375.
    float left = rect.origin.x / w;
    float right = (rect.origin.x + rect.size.width) / w;
    float top = rect.origin.y / h;
    float bottom = (rect.origin.y + rect.size.height) / h;
    // Flipping swaps texture coordinates, so the vertices and the offset arithmetic stay
    // unchanged.
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    quad_.bl.texCoords = {left, bottom};
    quad_.br.texCoords = {right, bottom};
    quad_.tl.texCoords = {left, top};
    quad_.tr.texCoords = {right, top};
  }
}

void CCSprite::setFlipX(bool flipX) {
  if (flipX_ == flipX) return;
  flipX_ = flipX;
  // Rebuilds from the current rectangle, rotation and size so that the texture coordinates and the
  // offset both take the new flip.
  setTextureRect(rect_, rectRotated_, contentSize_);
}

void CCSprite::setFlipY(bool flipY) {
  if (flipY_ == flipY) return;
  flipY_ = flipY;
  setTextureRect(rect_, rectRotated_, contentSize_);
}

// --- batch mode -----------------------------------------------------------------------------

CCSpriteBatchNode* CCSprite::getBatchNode() { return batchNode_; }

void CCSprite::setBatchNode(CCSpriteBatchNode* batchNode) {
  batchNode_ = batchNode;
  if (batchNode) {
    // The transform is identity until the sprite's first updateTransform inside the batch.
    transformToBatch_ = ccAffineMatrixBuildIdentity();
    // The atlas is kept so setTextureCoords and updateQuad can reach the batch's texture and quad
    // slots.
    textureAtlas_ = batchNode->getTextureAtlas();
  } else {
    // On leaving a batch, the atlas slot is forgotten and the quad is returned to local positions
    // for self-rendering.
    atlasIndex_ = CCSpriteIndexNotInitialized;
    textureAtlas_ = nullptr;
    recursiveDirty_ = false;
    setDirty(false);
    setQuadPositions();
  }
}

bool CCSprite::isDirty() { return dirty_; }
void CCSprite::setDirty(bool dirty) { dirty_ = dirty; }

void CCSprite::setDirtyRecursively(bool value) {
  recursiveDirty_ = value;
  setDirty(value);
  if (!hasChildren_ || !children_) return;
  for (CCObject* object : *children_) {
    if (!object) break;
    // Only sprite children carry quads in the batch.
    if (CCSprite* child = dynamic_cast<CCSprite*>(object)) child->setDirtyRecursively(true);
  }
}

void CCSprite::markBatchDirty() {
  // Returns at once for a self-rendered sprite, or when it is already marked this frame;
  // updateTransform clears the mark. This avoids walking the subtree again on every setter call.
  if (!batchNode_ || recursiveDirty_) return;
  recursiveDirty_ = true;
  setDirty(true);
  if (hasChildren_) setDirtyRecursively(true);
}

void CCSprite::setReorderChildDirtyRecursively() {
  // Stops at an ancestor chain already marked. Otherwise each sprite ancestor below the batch node
  // is marked in turn.
  if (reorderChildDirty_) return;
  reorderChildDirty_ = true;
  for (CCNode* node = parent_; node && node != batchNode_; node = node->getParent()) {
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(node)) sprite->setReorderChildDirtyRecursively();
  }
}

void CCSprite::updateTransform() {
  if (dirty_) {
    // Most batched sprites sit right under the batch node: only a deeper one needs the type check.
    const bool parentIsBatch = !parent_ || parent_ == static_cast<CCNode*>(batchNode_);
    CCSprite* parentSprite = parentIsBatch ? nullptr : dynamic_cast<CCSprite*>(parent_);
    // An invisible sprite, or one whose sprite parent is hidden, gets all four corners at the
    // origin. Its atlas slot then draws nothing while keeping its place.
    if (!visible_ || (parentSprite && !parentIsBatch && parentSprite->shouldBeHidden_)) {
      quad_.br.vertices = quad_.tl.vertices = quad_.tr.vertices = quad_.bl.vertices = {0, 0, 0};
      shouldBeHidden_ = true;
    } else {
      shouldBeHidden_ = false;
      if (parentIsBatch || !parentSprite) {
        // A sprite directly under the batch needs only its own matrix. A deeper one concatenates
        // with its parent's transformToBatch_, so the parent must be updated first.
        transformToBatch_ = nodeToParentMatrix();
      } else {
        transformToBatch_ = ccAffineMatrixConcat(nodeToParentMatrix(), parentSprite->transformToBatch_);
      }
      const CCAffineMatrix& m = transformToBatch_;
      const float x1 = offsetPosition_.x;
      const float y1 = offsetPosition_.y;
      const float x2 = x1 + rect_.size.width;
      const float y2 = y1 + rect_.size.height;
      // Applies the affine matrix to a corner. A pure translation (a = d = 1, tx = 100, ty = 50)
      // maps (10, 20) to (110, 70, vertexZ).
      auto map = [&](float x, float y) {
        return ccVertex3F{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, vertexZ_};
      };
      quad_.bl.vertices = map(x1, y1);
      quad_.br.vertices = map(x2, y1);
      quad_.tl.vertices = map(x1, y2);
      quad_.tr.vertices = map(x2, y2);
    }
    // Writes the new quad to the sprite's slot in the atlas.
    if (textureAtlas_) textureAtlas_->updateQuad(&quad_, atlasIndex_);
    recursiveDirty_ = false;
    setDirty(false);
  }
  // Most batched sprites have no children: the batch visits each of them every frame.
  if (hasChildren_) CCNodeRGBA::updateTransform();
}

// --- transform setters ----------------------------------------------------------------------
// A setter given the value the sprite already has changes nothing, so it leaves the sprite's quad
// (and a batch's upload) clean: actions and game code set the same values frame after frame.

void CCSprite::setVertexZ(float vertexZ) {
  // Has no equality check, so every call marks the sprite dirty.
  CCNodeRGBA::setVertexZ(vertexZ);
  markBatchDirty();
}
void CCSprite::setScaleX(float scaleX) {
  // Each setter below returns early on an equal value, and otherwise marks the batch quad dirty
  // after the node stores the new value.
  if (scaleX == scaleX_) return;
  CCNodeRGBA::setScaleX(scaleX);
  markBatchDirty();
}
void CCSprite::setScaleY(float scaleY) {
  if (scaleY == scaleY_) return;
  CCNodeRGBA::setScaleY(scaleY);
  markBatchDirty();
}
void CCSprite::setScale(float scale) {
  // Returns early only when both axes already hold the value.
  if (scale == scaleX_ && scale == scaleY_) return;
  CCNodeRGBA::setScale(scale);
  markBatchDirty();
}
void CCSprite::setScale(float scaleX, float scaleY) {
  if (scaleX == scaleX_ && scaleY == scaleY_) return;
  CCNodeRGBA::setScale(scaleX, scaleY);
  markBatchDirty();
}
void CCSprite::setPosition(const CCPoint& position) {
  if (position.x == position_.x && position.y == position_.y) return;
  CCNodeRGBA::setPosition(position);
  markBatchDirty();
}
void CCSprite::setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
void CCSprite::setSkewX(float skewX) {
  if (skewX == skewX_) return;
  CCNodeRGBA::setSkewX(skewX);
  markBatchDirty();
}
void CCSprite::setSkewY(float skewY) {
  if (skewY == skewY_) return;
  CCNodeRGBA::setSkewY(skewY);
  markBatchDirty();
}
void CCSprite::setAnchorPoint(const CCPoint& anchorPoint) {
  if (anchorPoint.equals(anchorPoint_)) return;  // the node ignores it likewise
  CCNodeRGBA::setAnchorPoint(anchorPoint);
  markBatchDirty();
}
void CCSprite::setVisible(bool visible) {
  if (visible == visible_) return;
  CCNodeRGBA::setVisible(visible);
  markBatchDirty();
}
void CCSprite::setRotation(float rotation) {
  // Returns early only when both rotation axes already hold the value.
  if (rotation == rotationX_ && rotation == rotationY_) return;
  CCNodeRGBA::setRotation(rotation);
  markBatchDirty();
}
void CCSprite::setRotationX(float rotationX) {
  if (rotationX == rotationX_) return;
  CCNodeRGBA::setRotationX(rotationX);
  markBatchDirty();
}
void CCSprite::setRotationY(float rotationY) {
  if (rotationY == rotationY_) return;
  CCNodeRGBA::setRotationY(rotationY);
  markBatchDirty();
}
void CCSprite::setIgnoreAnchorPointForPosition(bool ignore) {
  CCNodeRGBA::setIgnoreAnchorPointForPosition(ignore);
}

// --- children -------------------------------------------------------------------------------

void CCSprite::addChild(CCNode* child) { CCNodeRGBA::addChild(child); }
void CCSprite::addChild(CCNode* child, int zOrder) { CCNodeRGBA::addChild(child, zOrder); }

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
  if (batchNode_) {
    // In a batch, a child must itself be a sprite, because it is also placed in the batch's atlas.
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
      CCLog("Sprite: a batched sprite takes only sprite children; the child is not added");
      return;
    }
    if (!batchNode_->appendChild(sprite)) return;  // the batch is full: logged there
    // The ancestors are marked so the new child is sorted into place.
    if (!reorderChildDirty_) setReorderChildDirtyRecursively();
  }
  CCNodeRGBA::addChild(child, zOrder, tag);
  // Marks that there are children, so updateTransform and setDirtyRecursively visit them.
  hasChildren_ = true;
}

void CCSprite::reorderChild(CCNode* child, int zOrder) {
  // A null child, or the z-order it already has, changes nothing.
  if (!child || child->getZOrder() == zOrder) return;
  if (batchNode_ && !reorderChildDirty_) {
    setReorderChildDirtyRecursively();
    // Asks the batch to re-sort its quads.
    batchNode_->reorderBatch(true);
  }
  CCNodeRGBA::reorderChild(child, zOrder);
}

void CCSprite::removeChild(CCNode* child, bool cleanup) {
  if (batchNode_ && child) {
    // The child's quad is taken out of the atlas before the node removes the child.
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(child)) batchNode_->removeSpriteFromAtlas(sprite);
  }
  CCNodeRGBA::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup) {
  if (batchNode_ && children_) {
    for (CCObject* object : *children_) {
      if (!object) break;
      // Each sprite child's quad is removed from the atlas before the children are dropped.
      if (CCSprite* sprite = dynamic_cast<CCSprite*>(object)) batchNode_->removeSpriteFromAtlas(sprite);
    }
  }
  CCNodeRGBA::removeAllChildrenWithCleanup(cleanup);
  hasChildren_ = false;
}

void CCSprite::sortAllChildren() {
  // Without the reorder mark there is nothing to sort.
  if (!reorderChildDirty_) return;
  CCNodeRGBA::sortAllChildren();
  if (batchNode_ && children_) {
    for (CCObject* object : *children_) {
      if (!object) break;
      // In a batch, each child sorts its own children too, because the batch's draw order depends
      // on them.
      static_cast<CCNode*>(object)->sortAllChildren();
    }
  }
  reorderChildDirty_ = false;
}

// --- frames ---------------------------------------------------------------------------------

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
  if (!frame) return;
  // Stored first because setTextureRect reads it to place the trimmed rectangle.
  unflippedOffsetPositionFromCenter_ = frame->getOffset();
  CCTexture2D* texture = frame->getTexture();
  // The texture is replaced only when it differs from the current one.
  if (texture != texture_) setTexture(texture);
  rectRotated_ = frame->isRotated();
  setTextureRect(frame->getRect(), rectRotated_, frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) {
  if (!frame) return false;
  CCTexture2D* texture = frame->getTexture();
  const CCRectangle& r = frame->getRect();
  const CCPoint& o = frame->getOffset();
  // Compares textures by GL name and the offset by exact float equality.
  return r.equals(rect_) && texture && texture_ && texture->getName() == texture_->getName() &&
         o.x == unflippedOffsetPositionFromCenter_.x && o.y == unflippedOffsetPositionFromCenter_.y;
}

CCSpriteFrame* CCSprite::displayFrame() {
  const float s = CCDirector::sharedDirector()->getContentScaleFactor();
  // Builds a new frame from the sprite's current state, with every size and offset multiplied by
  // the content scale to give pixels.
  return CCSpriteFrame::createWithTexture(
      texture_,
      CCRectangle(rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s, rect_.size.height * s),
      rectRotated_,
      CCPoint(unflippedOffsetPositionFromCenter_.x * s, unflippedOffsetPositionFromCenter_.y * s),
      CCExtent(contentSize_.width * s, contentSize_.height * s));
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int) {
  // The registry holds no animations here, so there is never a frame to show.
  CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
}

// --- colour ---------------------------------------------------------------------------------

void CCSprite::updateColor() {
  // Built from the displayed values, which already include what the sprite inherits from its
  // parents.
  ccColor4B color = {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
  if (opacityModifyRGB_) {
    // Premultiplies with truncation: (200, 100, 50) at opacity 128 gives (100, 50, 25).
    color.r = static_cast<uint8_t>(color.r * displayedOpacity_ / 255.0f);
    color.g = static_cast<uint8_t>(color.g * displayedOpacity_ / 255.0f);
    color.b = static_cast<uint8_t>(color.b * displayedOpacity_ / 255.0f);
  }
  quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = color;
  if (batchNode_) {
    // When the atlas slot is known, the quad is written now. Otherwise the sprite is marked dirty
    // so updateTransform writes it later.
    if (atlasIndex_ != CCSpriteIndexNotInitialized) {
      textureAtlas_->updateQuad(&quad_, atlasIndex_);
    } else {
      setDirty(true);
    }
  }
}

void CCSprite::setOpacity(uint8_t opacity) {
  // The node stores the new value first; updateColor then recomputes the quad colours from it.
  CCNodeRGBA::setOpacity(opacity);
  updateColor();
}
void CCSprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
  updateColor();
}
void CCSprite::setColor(const ccColor3B& color) {
  CCNodeRGBA::setColor(color);
  updateColor();
}
void CCSprite::updateDisplayedColor(const ccColor3B& parentColor) {
  CCNodeRGBA::updateDisplayedColor(parentColor);
  updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify) {
  // An unchanged value skips recomputing the quad colours.
  if (opacityModifyRGB_ == modify) return;
  opacityModifyRGB_ = modify;
  updateColor();
}
bool CCSprite::isOpacityModifyRGB() { return opacityModifyRGB_; }

// --- drawing --------------------------------------------------------------------------------

void CCSprite::draw() {
  // Also draws nothing when the sprite has no program or no texture.
  if (batchNode_ || !shaderProgram_ || !texture_) return;  // batched sprites are drawn by their batch node
  shaderProgram_->use();
  shaderProgram_->setUniformsForBuiltins();
  // These go through the state cache, so GL calls that would repeat the previous sprite's state
  // are skipped.
  ccGLBlendFunc(blendFunc_.src, blendFunc_.dst);
  ccGLBindTexture2D(texture_->getName());
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
  // Every sprite draws from one shared copy of its quad, so the attribute pointers stay put from
  // one sprite to the next and the GL need not set up its vertex arrays again.
  static ccQuad drawnQuad;
  // Copied into the static so that its address stays the same from sprite to sprite.
  drawnQuad = quad_;
  ccGLPointAttribsAtQuad(&drawnQuad.tl);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Counts one draw call per self-rendered sprite.
  ccDrawCallCount++;
}

}  // namespace canvas
