// A node showing a rectangle of a texture as one textured, coloured quad. It draws itself with
// one draw call, or, as a descendant of a sprite batch node, keeps its quad in the batch's atlas
// and rewrites it only when it changed. Understands sprite frames stored rotated and trimmed,
// and horizontal and vertical flipping.
#pragma once

#include <cstdint>

#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNodeRGBA.h"

namespace canvas {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

// The atlas index of a sprite that has none.
constexpr unsigned int CCSpriteIndexNotInitialized = 0xFFFFFFFFu;

class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
 public:
  CCSprite();
  ~CCSprite() override;

  // Each answers null (object deleted) when its initialiser fails.
  static CCSprite* create();
  static CCSprite* create(const char* file);
  static CCSprite* create(const char* file, const CCRectangle& rect);
  static CCSprite* createWithTexture(CCTexture2D* texture);
  static CCSprite* createWithTexture(CCTexture2D* texture, const CCRectangle& rect);
  static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
  static CCSprite* createWithSpriteFrameName(const char* name);

  // The shared white texture and an empty rectangle.
  bool init() override;
  void setVertexZ(float vertexZ) override;
  void setScaleX(float scaleX) override;
  void setScaleY(float scaleY) override;
  void setScale(float scale) override;
  void setScale(float scaleX, float scaleY) override;
  void setPosition(const CCPoint& position) override;
  void setPosition(float x, float y) override;
  void setSkewX(float skewX) override;
  void setSkewY(float skewY) override;
  void setAnchorPoint(const CCPoint& anchorPoint) override;
  void setVisible(bool visible) override;
  void setRotation(float rotation) override;
  void setRotationX(float rotationX) override;
  void setRotationY(float rotationY) override;
  void setIgnoreAnchorPointForPosition(bool ignore) override;
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  using CCNodeRGBA::removeChild;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void reorderChild(CCNode* child, int zOrder) override;
  void sortAllChildren() override;
  void draw() override;
  void updateTransform() override;
  void setOpacity(uint8_t opacity) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void setColor(const ccColor3B& color) override;
  void updateDisplayedColor(const ccColor3B& parentColor) override;
  void setOpacityModifyRGB(bool modify) override;
  bool isOpacityModifyRGB() override;

  virtual bool initWithTexture(CCTexture2D* texture);
  virtual bool initWithTexture(CCTexture2D* texture, const CCRectangle& rect);
  virtual bool initWithTexture(CCTexture2D* texture, const CCRectangle& rect, bool rotated);
  virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const char* name);
  virtual bool initWithFile(const char* file);
  virtual bool initWithFile(const char* file, const CCRectangle& rect);
  // Null is the shared white texture; ignored while batched.
  void setTexture(CCTexture2D* texture) override;
  CCTexture2D* getTexture() override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  ccBlendFunc getBlendFunc() override;
  virtual CCSpriteBatchNode* getBatchNode();
  virtual void setBatchNode(CCSpriteBatchNode* batchNode);
  virtual void setTextureRect(const CCRectangle& rect);
  virtual void setTextureRect(const CCRectangle& rect, bool rotated, const CCExtent& untrimmedSize);
  virtual void setVertexRect(const CCRectangle& rect);
  virtual void setDisplayFrame(CCSpriteFrame* frame);
  virtual bool isFrameDisplayed(CCSpriteFrame* frame);
  // A new autoreleased frame of what the sprite shows.
  virtual CCSpriteFrame* displayFrame();
  // No animations are registered in this system: changes nothing.
  virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);
  virtual bool isDirty();
  virtual void setDirty(bool dirty);
  virtual void setTextureCoords(const CCRectangle& rect);
  virtual void updateBlendFunc();
  virtual void setReorderChildDirtyRecursively();
  virtual void setDirtyRecursively(bool value);

  void setFlipX(bool flipX);
  bool isFlipX() const { return flipX_; }
  void setFlipY(bool flipY);
  bool isFlipY() const { return flipY_; }

  const CCRectangle& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }
  const CCPoint& getOffsetPosition() const { return offsetPosition_; }
  const ccQuad& getQuad() const { return quad_; }
  unsigned int getAtlasIndex() const { return atlasIndex_; }
  void setAtlasIndex(unsigned int index) { atlasIndex_ = index; }
  CCTextureAtlas* getTextureAtlas() { return textureAtlas_; }
  void setTextureAtlas(CCTextureAtlas* atlas) { textureAtlas_ = atlas; }
  bool isReorderChildDirty() const { return reorderChildDirty_; }

 protected:
  void updateColor();
  // After a transform setter: a batched sprite and its sprite children must rewrite their quads.
  void markBatchDirty();
  // The quad's positions from the offset position and the rect size (self-render mode).
  void setQuadPositions();

  CCTextureAtlas* textureAtlas_;  // not retained: the batch node's
  unsigned int atlasIndex_;
  CCSpriteBatchNode* batchNode_;  // not retained
  bool dirty_;
  bool recursiveDirty_;
  bool hasChildren_;
  bool shouldBeHidden_;
  CCAffineMatrix transformToBatch_;
  ccBlendFunc blendFunc_;
  CCTexture2D* texture_;  // retained
  CCRectangle rect_;
  bool rectRotated_;
  CCPoint offsetPosition_;
  CCPoint unflippedOffsetPositionFromCenter_;
  ccQuad quad_;
  bool opacityModifyRGB_;
  bool flipX_;
  bool flipY_;
};

}  // namespace canvas
