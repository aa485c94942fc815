// A nine-slice sprite: one image region cut into a 3 x 3 grid by a cap-inset rectangle and drawn
// at any size. Corners keep their size, the top and bottom edges stretch horizontally, the left
// and right edges vertically and the centre both ways. The nine pieces are sprites in one batch
// node, so the whole thing draws in one batch; placing them waits for the next visit.
#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNodeRGBA.h"

namespace canvas {

class CCSprite;
class CCSpriteBatchNode;
class CCSpriteFrame;

namespace extension {

class CCScale9Sprite : public CCNodeRGBA {
 public:
  CCScale9Sprite();
  ~CCScale9Sprite() override;

  // Each: a new autoreleased nine-slice, or null when its initialiser fails.
  static CCScale9Sprite* create();
  static CCScale9Sprite* create(const char* file);
  static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);

  // An empty nine-slice with no pieces.
  bool init() override;
  void setContentSize(const CCExtent& size) override;
  // Places the pieces first when the size changed since the last visit.
  void visit() override;
  uint8_t getOpacity() override;
  // Without a batch node these three do nothing, not even store the value.
  void setOpacity(uint8_t opacity) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;
  void updateDisplayedColor(const ccColor3B& parentColor) override;
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override;

  virtual CCExtent getOriginalSize();
  virtual CCExtent getPreferredSize();
  // Sets the content size and remembers it.
  virtual void setPreferredSize(const CCExtent& size);
  virtual CCRectangle getCapInsets();
  // Rebuilds the pieces with new cap insets, keeping the content size; nothing without a batch node.
  virtual void setCapInsets(const CCRectangle& capInsets);
  virtual float getInsetLeft();
  virtual void setInsetLeft(float inset);
  virtual float getInsetTop();
  virtual void setInsetTop(float inset);
  virtual float getInsetRight();
  virtual void setInsetRight(float inset);
  virtual float getInsetBottom();
  virtual void setInsetBottom(float inset);

  // A zero rectangle stands for a rectangle or cap insets that were not given: the whole texture,
  // and borders of a third of the region. A null batch node leaves the nine-slice empty.
  virtual bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRectangle& rect, bool rotated,
                                 const CCRectangle& capInsets);
  virtual bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRectangle& rect,
                                 const CCRectangle& capInsets);
  // False when the image cannot be loaded.
  virtual bool initWithFile(const char* file, const CCRectangle& rect, const CCRectangle& capInsets);
  virtual bool initWithFile(const char* file, const CCRectangle& rect);
  virtual bool initWithFile(const CCRectangle& capInsets, const char* file);
  virtual bool initWithFile(const char* file);
  // False for a null frame.
  virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, const CCRectangle& capInsets);
  virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
  // False when the shared sprite-frame cache has no frame of that name.
  virtual bool initWithSpriteFrameName(const char* name, const CCRectangle& capInsets);
  virtual bool initWithSpriteFrameName(const char* name);
  // Cuts the region into the nine pieces again; the content size becomes the region's size.
  virtual bool updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRectangle& rect, bool rotated,
                                   const CCRectangle& capInsets);
  // Rebuilds from the frame with zero insets; the content size becomes the frame's size.
  virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

 protected:
  // Derives the cap insets from the four inset values and rebuilds.
  void updateCapInset();
  // Scales and places the pieces for the current content size.
  void updatePositions();
  void releasePieces();

  CCExtent originalSize_;
  CCExtent preferredSize_;
  CCRectangle capInsets_;
  float insetLeft_;
  float insetTop_;
  float insetRight_;
  float insetBottom_;
  bool spritesGenerated_;
  CCRectangle spriteRect_;
  bool spriteFrameRotated_;
  CCRectangle capInsetsInternal_;
  bool positionsAreDirty_;
  CCSpriteBatchNode* scale9Image_;  // retained
  // The nine pieces, one reference each.
  CCSprite* topLeft_;
  CCSprite* top_;
  CCSprite* topRight_;
  CCSprite* left_;
  CCSprite* centre_;
  CCSprite* right_;
  CCSprite* bottomLeft_;
  CCSprite* bottom_;
  CCSprite* bottomRight_;
  bool opacityModifyRGB_;
  uint8_t opacity_;
  ccColor3B color_;
};

}  // namespace extension
}  // namespace canvas
