// Nine-slice sprite: cutting the region into pieces, placing them for a size, and pushing colour
// and opacity to them.
#include "extensions/gui/CCScale9Sprite.h"

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCLog.h"
#include "engine/sprites/CCSprite.h"
#include "engine/sprites/CCSpriteBatchNode.h"
#include "engine/sprites/CCSpriteFrame.h"
#include "engine/sprites/CCSpriteFrameCache.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "host/foundation/Printable.h"

namespace canvas {
namespace extension {
namespace {

// Starting tint: multiplying by full white leaves the texture's colours unchanged.
const ccColor3B kWhite = {255, 255, 255};

// Piece tags in the batch node.
enum {
  // Tags only name the pieces inside scale9Image_. Draw order comes from the z values set in
  // updateWithBatchNode, not from these numbers.
  kPieceCentre = 0,
  kPieceTop = 1,
  kPieceLeft = 2,
  kPieceRight = 3,
  kPieceBottom = 4,
  kPieceTopRight = 5,
  kPieceTopLeft = 6,
  kPieceBottomRight = 7,
  kPieceBottomLeft = 8,
};

// The scale that stretches a centre of the given extent to fill the given room. An empty centre
// cannot be stretched: it stays empty (scale 0) instead of producing an infinite scale that would
// throw the far column or row to NaN.
float stretch(float room, float centre) { return centre > 0 ? room / centre : 0.0f; }

// Nulling the slot lets releasePieces run before every rebuild and again in the destructor without
// releasing any piece twice.
void releaseAndClear(CCSprite*& sprite) {
  if (sprite) sprite->release();
  sprite = nullptr;
}

}  // namespace

// Until the first updateWithBatchNode with a batch node, every piece slot is null, and
// updatePositions does nothing.
CCScale9Sprite::CCScale9Sprite()
    : insetLeft_(0),
      insetTop_(0),
      insetRight_(0),
      insetBottom_(0),
      spritesGenerated_(false),
      spriteFrameRotated_(false),
      positionsAreDirty_(false),
      scale9Image_(nullptr),
      topLeft_(nullptr),
      top_(nullptr),
      topRight_(nullptr),
      left_(nullptr),
      centre_(nullptr),
      right_(nullptr),
      bottomLeft_(nullptr),
      bottom_(nullptr),
      bottomRight_(nullptr),
      opacityModifyRGB_(false),
      opacity_(255),
      color_(kWhite) {}

// Each piece keeps the reference from its new in updateWithBatchNode, apart from the one
// scale9Image_ holds as its parent. So both the pieces and the batch node are released here.
CCScale9Sprite::~CCScale9Sprite() {
  releasePieces();
  if (scale9Image_) scale9Image_->release();
}

// Drops only the creation references. A piece stays alive for as long as it is still a child of
// scale9Image_.
void CCScale9Sprite::releasePieces() {
  releaseAndClear(topLeft_);
  releaseAndClear(top_);
  releaseAndClear(topRight_);
  releaseAndClear(left_);
  releaseAndClear(centre_);
  releaseAndClear(right_);
  releaseAndClear(bottomLeft_);
  releaseAndClear(bottom_);
  releaseAndClear(bottomRight_);
}

// The object is not yet autoreleased, so a failed init deletes it directly and the caller gets
// null.
CCScale9Sprite* CCScale9Sprite::create() {
  CCScale9Sprite* sprite = new CCScale9Sprite();
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

CCScale9Sprite* CCScale9Sprite::create(const char* file) {
  CCScale9Sprite* sprite = new CCScale9Sprite();
  if (!sprite->initWithFile(file)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
  CCScale9Sprite* sprite = new CCScale9Sprite();
  if (!sprite->initWithSpriteFrame(spriteFrame)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

// With no batch node nothing is built. The sprite stays empty but init still succeeds.
bool CCScale9Sprite::init() { return initWithBatchNode(nullptr, CCRectangleZero, CCRectangleZero); }

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRectangle& rect,
                                       const CCRectangle& capInsets) {
  return initWithBatchNode(batchNode, rect, false, capInsets);
}

// The anchor moves to the centre only when there is something to show. Marking positions dirty
// makes the first visit lay the pieces out.
bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRectangle& rect, bool rotated,
                                       const CCRectangle& capInsets) {
  if (batchNode) {
    updateWithBatchNode(batchNode, rect, rotated, capInsets);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
  }
  positionsAreDirty_ = true;
  return true;
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRectangle& rect, const CCRectangle& capInsets) {
  // An image that cannot be loaded is a failure: the caller gets null, not an empty nine-slice.
  CCSpriteBatchNode* batchNode = file ? CCSpriteBatchNode::create(file, 9) : nullptr;
  if (!batchNode) {
    // A null file still reaches this log, so it is printed as a placeholder instead of being
    // formatted.
    CCLog("CCScale9Sprite: cannot load image %s", file ? host::printable(file).c_str() : "(null)");
    return false;
  }
  return initWithBatchNode(batchNode, rect, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRectangle& rect) {
  return initWithFile(file, rect, CCRectangleZero);
}

// This overload is told apart from (file, rect) only by argument order. Here the rectangle is the
// cap insets, and the whole texture is sliced.
bool CCScale9Sprite::initWithFile(const CCRectangle& capInsets, const char* file) {
  return initWithFile(file, CCRectangleZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file) {
  return initWithFile(file, CCRectangleZero, CCRectangleZero);
}

// The frame's rectangle and rotation are passed on, so only the frame's region of the shared
// texture is cut into pieces.
bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, const CCRectangle& capInsets) {
  if (!spriteFrame) return false;
  CCSpriteBatchNode* batchNode = CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), 9);
  return initWithBatchNode(batchNode, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame) {
  return initWithSpriteFrame(spriteFrame, CCRectangleZero);
}

// A null name, or one missing from the shared cache, fails instead of producing an empty sprite.
bool CCScale9Sprite::initWithSpriteFrameName(const char* name, const CCRectangle& capInsets) {
  CCSpriteFrame* frame =
      name ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) : nullptr;
  if (!frame) return false;
  return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name) {
  return initWithSpriteFrameName(name, CCRectangleZero);
}

bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRectangle& rectIn,
                                         bool rotated, const CCRectangle& capInsets) {
  // Saved before the teardown so that a rebuild can give the fresh pieces the tint they had
  // before.
  const uint8_t opacity = getOpacity();
  const ccColor3B color = getColor();

  // Detaches the old batch node and the old pieces so that a rebuild never leaves two sets drawn.
  removeAllChildrenWithCleanup(true);
  releasePieces();

  // Retain the new node before releasing the old one. When the same node comes back, as from
  // setCapInsets, nothing changes.
  if (scale9Image_ != batchNode) {
    if (batchNode) batchNode->retain();
    if (scale9Image_) scale9Image_->release();
    scale9Image_ = batchNode;
  }
  // A null batch node leaves an empty, successfully initialised sprite.
  if (!scale9Image_) return true;
  // Needed when the node is reused: its old pieces would otherwise stay as children.
  scale9Image_->removeAllChildrenWithCleanup(true);

  capInsets_ = capInsets;
  CCTexture2D* texture = scale9Image_->getTextureAtlas()->getTexture();
  CCRectangle rect = rectIn;
  // A zero rect means the whole texture. For example, a 90x60 texture gives the rect (0, 0, 90,
  // 60).
  if (rect.equals(CCRectangleZero)) {
    CCExtent textureSize = texture ? texture->getContentSize() : CCExtentZero;
    rect = CCRectangle(0, 0, textureSize.width, textureSize.height);
  }

  spriteRect_ = rect;
  spriteFrameRotated_ = rotated;  // so that a later setCapInsets rebuilds the same way
  originalSize_ = rect.size;
  preferredSize_ = originalSize_;
  capInsetsInternal_ = capInsets;
  const float w = rect.size.width;
  const float h = rect.size.height;
  // Zero insets default to thirds. A 90x60 region gives (30, 20, 30, 20), so each of the nine
  // pieces is 30x20.
  if (capInsetsInternal_.equals(CCRectangleZero))
    capInsetsInternal_ = CCRectangle(w / 3, h / 3, w / 3, h / 3);

  // Region rectangles in the source's own coordinates, y growing downwards.
  const float left = capInsetsInternal_.origin.x;
  // Example: a 100x50 region with insets (10, 5, 80, 40) gives left 10, centreWidth 80, right 10,
  // top 5, centreHeight 40 and bottom 5.
  const float centreWidth = capInsetsInternal_.size.width;
  const float right = w - (left + centreWidth);
  const float top = capInsetsInternal_.origin.y;
  const float centreHeight = capInsetsInternal_.size.height;
  const float bottom = h - (top + centreHeight);

  struct Piece {
    CCSprite** slot;
    CCRectangle region;
    int z;
    int tag;
  };
  // The centre is at z 0, the edges at 1 and the corners at 2, so where pieces overlap, corners
  // draw over edges and edges over the centre.
  Piece pieces[] = {
      {&centre_, CCRectangle(left, top, centreWidth, centreHeight), 0, kPieceCentre},
      {&top_, CCRectangle(left, 0, centreWidth, top), 1, kPieceTop},
      {&bottom_, CCRectangle(left, top + centreHeight, centreWidth, bottom), 1, kPieceBottom},
      {&left_, CCRectangle(0, top, left, centreHeight), 1, kPieceLeft},
      {&right_, CCRectangle(left + centreWidth, top, right, centreHeight), 1, kPieceRight},
      {&topLeft_, CCRectangle(0, 0, left, top), 2, kPieceTopLeft},
      {&topRight_, CCRectangle(left + centreWidth, 0, right, top), 2, kPieceTopRight},
      {&bottomLeft_, CCRectangle(0, top + centreHeight, left, bottom), 2, kPieceBottomLeft},
      {&bottomRight_, CCRectangle(left + centreWidth, top + centreHeight, right, bottom), 2,
       kPieceBottomRight},
  };

  // A rotated region lies turned by a quarter turn in its sheet: map each piece's origin into the
  // sheet, keeping its unrotated extent.
  CCAffineMatrix toSheet = ccAffineMatrixTranslate(ccAffineMatrixIdentity, rect.origin.x, rect.origin.y);
  // Shifting by the region's height before the turn keeps the turned pieces inside the region's
  // footprint in the sheet.
  if (rotated) {
    toSheet =
        ccAffineMatrixTranslate(ccAffineMatrixIdentity, rect.origin.x + rect.size.height, rect.origin.y);
    toSheet = ccAffineMatrixRotate(toSheet, 1.5707964f);
  }
  for (Piece& piece : pieces) {
    CCRectangle sheetRect = ccAffineMatrixApplyToRectangle(piece.region, toSheet);
    // The turn swaps width and height in the sheet. The sprite is created as rotated and expects
    // the unrotated extent, so the piece's own size is restored.
    if (rotated) sheetRect.size = piece.region.size;
    // The reference from new is the one releasePieces drops; addChild adds the batch node's own.
    CCSprite* sprite = new CCSprite();
    sprite->initWithTexture(texture, sheetRect, rotated);
    scale9Image_->addChild(sprite, piece.z, piece.tag);
    *piece.slot = sprite;
  }

  // The content size resets to the source region's size. Callers that want another size set it
  // afterwards, as setCapInsets does.
  setContentSize(rect.size);
  addChild(scale9Image_, 0);

  // Skipped on the first build because the pieces already start untinted. Later builds push the
  // saved opacity and colour onto the new pieces.
  if (spritesGenerated_) {
    setOpacity(opacity);
    setColor(color);
  }
  spritesGenerated_ = true;
  return true;
}

void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame) {
  if (!spriteFrame) return;
  CCSpriteBatchNode* batchNode = CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), 9);
  updateWithBatchNode(batchNode, spriteFrame->getRect(), spriteFrame->isRotated(), CCRectangleZero);
  // Cleared after the rebuild with zero insets, so the stored margins agree with the default
  // thirds the pieces now use.
  insetLeft_ = insetTop_ = insetRight_ = insetBottom_ = 0;
}

// Only marks the layout stale. Pieces move on the next visit, so many size changes within a frame
// cost one layout.
void CCScale9Sprite::setContentSize(const CCExtent& size) {
  CCNode::setContentSize(size);
  positionsAreDirty_ = true;
}

void CCScale9Sprite::updatePositions() {
  // Empty sprites, those without a batch node, have no pieces to place.
  if (!(topLeft_ && topRight_ && bottomRight_ && bottomLeft_ && centre_)) return;

  const CCExtent size = contentSize_;
  const float sizableWidth =
      size.width - topLeft_->getContentSize().width - topRight_->getContentSize().width;
  const float sizableHeight =
      size.height - topLeft_->getContentSize().height - bottomRight_->getContentSize().height;
  // Example: 90x60 source, thirds, content 200x100. sizableWidth 200-30-30 = 140 gives scale
  // 140/30 ≈ 4.67; sizableHeight 100-20-20 = 60 gives scale 3.
  const float horizontalScale = stretch(sizableWidth, centre_->getContentSize().width);
  const float verticalScale = stretch(sizableHeight, centre_->getContentSize().height);
  centre_->setScaleX(horizontalScale);
  centre_->setScaleY(verticalScale);
  const float rescaledWidth = centre_->getContentSize().width * horizontalScale;
  const float rescaledHeight = centre_->getContentSize().height * verticalScale;
  const float leftWidth = bottomLeft_->getContentSize().width;
  const float bottomHeight = bottomLeft_->getContentSize().height;

  // A zero anchor makes each position the piece's lower-left corner. Here y grows upwards, unlike
  // in the source regions.
  for (CCSprite* piece :
       {bottomLeft_, bottomRight_, topLeft_, topRight_, left_, right_, top_, bottom_, centre_}) {
    piece->setAnchorPoint(CCPointZero);
  }
  // Continuing the example: the right column sits at x 30+140 = 170, the middle row at y 20, and
  // the top row at y 20+60 = 80.
  bottomLeft_->setPosition(CCPoint(0, 0));
  bottomRight_->setPosition(CCPoint(leftWidth + rescaledWidth, 0));
  topLeft_->setPosition(CCPoint(0, bottomHeight + rescaledHeight));
  topRight_->setPosition(CCPoint(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
  left_->setPosition(CCPoint(0, bottomHeight));
  left_->setScaleY(verticalScale);
  right_->setPosition(CCPoint(leftWidth + rescaledWidth, bottomHeight));
  right_->setScaleY(verticalScale);
  bottom_->setPosition(CCPoint(leftWidth, 0));
  bottom_->setScaleX(horizontalScale);
  top_->setPosition(CCPoint(leftWidth, bottomHeight + rescaledHeight));
  top_->setScaleX(horizontalScale);
  centre_->setPosition(CCPoint(leftWidth, bottomHeight));
}

// Lays the pieces out at most once per change, and before the children are drawn.
void CCScale9Sprite::visit() {
  if (positionsAreDirty_) {
    updatePositions();
    positionsAreDirty_ = false;
  }
  CCNode::visit();
}

CCExtent CCScale9Sprite::getOriginalSize() { return originalSize_; }
CCExtent CCScale9Sprite::getPreferredSize() { return preferredSize_; }

// Also reset to the source size by every rebuild, so set it again after changing the frame or the
// insets.
void CCScale9Sprite::setPreferredSize(const CCExtent& size) {
  setContentSize(size);
  preferredSize_ = size;
}

CCRectangle CCScale9Sprite::getCapInsets() { return capInsets_; }

// Rebuilds from the same batch node, region and rotation. It then restores the content size that
// the rebuild reset. Without an image it does nothing.
void CCScale9Sprite::setCapInsets(const CCRectangle& capInsets) {
  if (!scale9Image_) return;
  const CCExtent contentSize = contentSize_;
  updateWithBatchNode(scale9Image_, spriteRect_, spriteFrameRotated_, capInsets);
  setContentSize(contentSize);
}

void CCScale9Sprite::updateCapInset() {
  CCRectangle insets;
  // All four margins at zero fall back to the default thirds.
  if (insetLeft_ == 0 && insetTop_ == 0 && insetRight_ == 0 && insetBottom_ == 0) {
    insets = CCRectangleZero;
  } else if (spriteFrameRotated_) {
    // For a rotated frame the margins are taken in turned order. Margins L10, T5, R20, B15 on a
    // 90x60 region give (15, 10, 60, 40).
    insets = CCRectangle(insetBottom_, insetLeft_, spriteRect_.size.width - insetRight_ - insetLeft_,
                         spriteRect_.size.height - insetTop_ - insetBottom_);
  } else {
    // Example: margins L10, T5, R20, B15 on a 90x60 region give insets (10, 5, 60, 40).
    insets = CCRectangle(insetLeft_, insetTop_, spriteRect_.size.width - insetLeft_ - insetRight_,
                         spriteRect_.size.height - insetTop_ - insetBottom_);
  }
  setCapInsets(insets);
}

float CCScale9Sprite::getInsetLeft() { return insetLeft_; }
float CCScale9Sprite::getInsetTop() { return insetTop_; }
float CCScale9Sprite::getInsetRight() { return insetRight_; }
float CCScale9Sprite::getInsetBottom() { return insetBottom_; }

// Each inset setter rebuilds all nine pieces, so setting all four margins rebuilds four times.
void CCScale9Sprite::setInsetLeft(float inset) {
  insetLeft_ = inset;
  updateCapInset();
}

void CCScale9Sprite::setInsetTop(float inset) {
  insetTop_ = inset;
  updateCapInset();
}

void CCScale9Sprite::setInsetRight(float inset) {
  insetRight_ = inset;
  updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float inset) {
  insetBottom_ = inset;
  updateCapInset();
}

void CCScale9Sprite::setOpacity(uint8_t opacity) {
  // Without an image the value is not even stored, so getOpacity keeps its old result.
  if (!scale9Image_) return;
  opacity_ = opacity;
  CCArray* pieces = scale9Image_->getChildren();
  // The children array can be null while the batch node holds no pieces.
  if (!pieces) return;
  for (CCObject* child : *pieces) {
    // Applies to every colour-aware child of the batch node, which are the nine pieces.
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacity(opacity);
  }
}

uint8_t CCScale9Sprite::getOpacity() { return opacity_; }

void CCScale9Sprite::setColor(const ccColor3B& color) {
  // As with opacity, nothing is stored while there is no image.
  if (!scale9Image_) return;
  color_ = color;
  CCArray* pieces = scale9Image_->getChildren();
  if (!pieces) return;
  for (CCObject* child : *pieces) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setColor(color);
  }
}

const ccColor3B& CCScale9Sprite::getColor() { return color_; }

void CCScale9Sprite::setOpacityModifyRGB(bool value) {
  // As with colour, nothing is stored while there is no image.
  if (!scale9Image_) return;
  opacityModifyRGB_ = value;
  CCArray* pieces = scale9Image_->getChildren();
  if (!pieces) return;
  for (CCObject* child : *pieces) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacityModifyRGB(value);
  }
}

bool CCScale9Sprite::isOpacityModifyRGB() { return opacityModifyRGB_; }

void CCScale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
  // Pushes the parent's displayed opacity straight onto the pieces through setOpacity, so opacity_
  // ends up holding the parent's value.
  setOpacity(parentOpacity);
}

void CCScale9Sprite::updateDisplayedColor(const ccColor3B& parentColor) {
  CCNodeRGBA::updateDisplayedColor(parentColor);
  // Pushes the parent's displayed colour straight onto the pieces through setColor, so color_ ends
  // up holding the parent's colour.
  setColor(parentColor);
}

}  // namespace extension
}  // namespace canvas
