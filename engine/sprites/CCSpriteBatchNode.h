// Draws every sprite below it (its descendants, which share its texture) with one draw call:
// their quads live in one texture atlas kept in drawing order, descendants[i] at atlas index i.
// Children must be sprites using the node's texture. The atlas grows up to the most quads the GL
// allows in one draw (CCTextureAtlas::maxCapacity); sprites beyond that are refused with one
// log line per node.
#pragma once

#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

// The capacity used when 0 is asked for.
constexpr unsigned int kDefaultSpriteBatchCapacity = 29;

class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
 public:
  CCSpriteBatchNode();
  ~CCSpriteBatchNode() override;

  // Autoreleased; null when the file cannot be loaded.
  static CCSpriteBatchNode* createWithTexture(CCTexture2D* texture,
                                              unsigned int capacity = kDefaultSpriteBatchCapacity);
  static CCSpriteBatchNode* create(const char* file, unsigned int capacity = kDefaultSpriteBatchCapacity);

  // An empty texture and the default capacity.
  bool init() override;
  // A capacity of 0 becomes the default. True.
  bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  using CCNode::removeChild;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void reorderChild(CCNode* child, int zOrder) override;
  void sortAllChildren() override;
  void draw() override;
  void visit() override;

  CCTexture2D* getTexture() override;
  void setTexture(CCTexture2D* texture) override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  ccBlendFunc getBlendFunc() override;

  CCTextureAtlas* getTextureAtlas() { return textureAtlas_; }
  CCArray* getDescendants() { return descendants_; }

  // Used by sprites. False (nothing added) when the atlas cannot hold the sprite and its sprite
  // descendants.
  bool appendChild(CCSprite* sprite);
  // Grows the atlas to hold the sprite and its sprite descendants; false when it cannot.
  bool makeRoomFor(CCSprite* sprite);
  void removeSpriteFromAtlas(CCSprite* sprite);
  void reorderBatch(bool reorder) { reorderChildDirty_ = reorder; }

 protected:
  void refuseForCapacity();
  void updateAtlasIndex(CCSprite* sprite, int* index);
  void takeAtlasIndex(CCSprite* sprite, int* index);
  void swapDescendants(unsigned int oldIndex, unsigned int newIndex);

  CCTextureAtlas* textureAtlas_;  // retained
  ccBlendFunc blendFunc_;
  CCArray* descendants_;  // retained; sprites in atlas order
  bool capacityRefusalLogged_;
};

}  // namespace canvas
