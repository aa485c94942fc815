// Sprite batch nodes: one atlas for every descendant sprite, kept in drawing order.
#include "engine/sprites/CCSpriteBatchNode.h"

#include <GLES2/gl2.h>

#include <utility>

#include "engine/base/CCLog.h"
#include "engine/matrix/matrix.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/shaders/ccShaders.h"
#include "engine/sprites/CCSprite.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"
#include "engine/textures/CCTextureCache.h"

namespace canvas {

// Starts with the premultiplied-alpha blend (source ONE, destination ONE_MINUS_SRC_ALPHA);
// initWithTexture sets it again and switches it when the texture is not premultiplied.
CCSpriteBatchNode::CCSpriteBatchNode()
    : textureAtlas_(nullptr),
      blendFunc_{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      descendants_(nullptr),
      capacityRefusalLogged_(false) {}

// Both objects were made with new in initWithTexture, so each holds one reference that is dropped
// here.
CCSpriteBatchNode::~CCSpriteBatchNode() {
  if (textureAtlas_) textureAtlas_->release();
  if (descendants_) descendants_->release();
}

// The result of initWithTexture is not checked; as shown, it returns true on every path.
CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
  CCSpriteBatchNode* node = new CCSpriteBatchNode();
  node->initWithTexture(texture, capacity);
  node->autorelease();
  return node;
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* file, unsigned int capacity) {
  // A null file name or a texture the cache cannot load returns null before any node is allocated.
  CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
  if (!texture) return nullptr;
  return createWithTexture(texture, capacity);
}

bool CCSpriteBatchNode::init() {
  CCTexture2D* texture = new CCTexture2D();
  texture->autorelease();
  return initWithTexture(texture, 0);
}

// Capacity 0 becomes 29. If the atlas refuses the capacity, a second atlas is tried with the
// smaller of the request and CCTextureAtlas::maxCapacity(), and then with capacity 0; the result
// of that last attempt is ignored.
bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
  blendFunc_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  if (capacity == 0) capacity = kDefaultSpriteBatchCapacity;
  if (textureAtlas_) textureAtlas_->release();
  textureAtlas_ = new CCTextureAtlas();
  if (!textureAtlas_->initWithTexture(texture, capacity)) {
    // Beyond what one draw can index: start at the most the atlas can hold.
    const unsigned int most = CCTextureAtlas::maxCapacity();
    CCLog("Sprite batch: a capacity of %u quads is refused; the atlas holds at most %u", capacity, most);
    capacity = capacity < most ? capacity : most;
    textureAtlas_->release();
    textureAtlas_ = new CCTextureAtlas();
    if (!textureAtlas_->initWithTexture(texture, capacity)) textureAtlas_->initWithTexture(texture, 0);
  }
  // A texture without premultiplied alpha needs its colour scaled by source alpha when blending,
  // so the blend switches to SRC_ALPHA.
  if (texture && !texture->hasPremultipliedAlpha()) blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

  // An existing children array is kept, but the descendants array is always replaced by a new,
  // empty one.
  if (!children_) {
    children_ = new CCArray();
    children_->initWithCapacity(capacity);
  }
  if (descendants_) descendants_->release();
  descendants_ = new CCArray();
  descendants_->initWithCapacity(capacity);

  // If there is no shader cache, the program stays null and draw() returns without drawing.
  CCShaderCache* shaders = CCShaderCache::sharedShaderCache();
  setShaderProgram(shaders ? shaders->programForKey(kCCShader_PositionTextureColor) : nullptr);
  return true;
}

// The atlas must exist, so initWithTexture or init has to run first.
CCTexture2D* CCSpriteBatchNode::getTexture() { return textureAtlas_->getTexture(); }

// A null or non-premultiplied texture switches the blend to SRC_ALPHA; a premultiplied texture
// leaves the current blend function unchanged.
void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
  textureAtlas_->setTexture(texture);
  CCTexture2D* current = textureAtlas_->getTexture();
  if (!current || !current->hasPremultipliedAlpha()) blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void CCSpriteBatchNode::setBlendFunc(ccBlendFunc blendFunc) { blendFunc_ = blendFunc; }
ccBlendFunc CCSpriteBatchNode::getBlendFunc() { return blendFunc_; }

// --- adding and removing --------------------------------------------------------------------

void CCSpriteBatchNode::addChild(CCNode* child) { CCNode::addChild(child); }
void CCSpriteBatchNode::addChild(CCNode* child, int zOrder) { CCNode::addChild(child, zOrder); }

// The room check comes before CCNode::addChild, so a refused sprite never becomes a child. Because
// room already exists by then, appendChild's own check passes.
void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
  CCSprite* sprite = dynamic_cast<CCSprite*>(child);
  if (!sprite) {
    CCLog("Sprite batch: only sprites can be added; the child is not added");
    return;
  }
  if (!makeRoomFor(sprite)) return;
  CCNode::addChild(child, zOrder, tag);
  appendChild(sprite);
}

namespace {

// The sprite and its sprite descendants: the quads it takes in the atlas.
unsigned int quadsOf(CCSprite* sprite) {
  // Only sprite children count, and a non-sprite child's subtree is skipped. For example, a sprite
  // with two sprite children, one of which has a sprite child, needs 1 + 1 + (1 + 1) = 4 quads.
  unsigned int count = 1;
  if (CCArray* children = sprite->getChildren()) {
    for (CCObject* object : *children) {
      if (!object) break;
      if (CCSprite* child = dynamic_cast<CCSprite*>(object)) count += quadsOf(child);
    }
  }
  return count;
}

}  // namespace

// The flag is never cleared, so a node logs a refusal only once in its lifetime.
void CCSpriteBatchNode::refuseForCapacity() {
  if (capacityRefusalLogged_) return;
  capacityRefusalLogged_ = true;
  CCLog("Sprite batch: full at %u quads, the most one draw can hold; further sprites are not added",
        textureAtlas_->getTotalQuads());
}

// Needed quads are the atlas's current total plus the whole sprite subtree. For example, with
// capacity 29 and 29 quads in use, adding one quad means needed is 30 and the capacity grows to
// (29+1)*4/3 = 40. Each step strictly increases the capacity, so the loop ends even from 0
// (0→1→2→4→…).
bool CCSpriteBatchNode::makeRoomFor(CCSprite* sprite) {
  const unsigned long needed = static_cast<unsigned long>(textureAtlas_->getTotalQuads()) + quadsOf(sprite);
  unsigned long capacity = textureAtlas_->getCapacity();
  if (needed <= capacity) return true;
  // Grows by a third plus one each time it is full, as many times as the sprites need.
  while (capacity < needed) capacity = (capacity + 1) * 4 / 3;
  const unsigned long most = CCTextureAtlas::maxCapacity();
  if (capacity > most) capacity = most;
  // Clamping to the maximum can leave the capacity below what is needed; that case, like a failed
  // resize, refuses the sprite and changes nothing.
  if (capacity < needed || !textureAtlas_->resizeCapacity(static_cast<unsigned int>(capacity))) {
    refuseForCapacity();
    return false;
  }
  return true;
}

// The sprite takes the next index at the end of the atlas, and its sprite children follow it
// recursively. Their room checks succeed because the first call reserved space for the whole
// subtree. Order by z is only restored by sortAllChildren, hence the dirty flag.
bool CCSpriteBatchNode::appendChild(CCSprite* sprite) {
  if (!makeRoomFor(sprite)) return false;
  reorderChildDirty_ = true;
  sprite->setBatchNode(this);
  sprite->setDirty(true);

  descendants_->addObject(sprite);
  const unsigned int index = descendants_->count() - 1;
  sprite->setAtlasIndex(index);
  textureAtlas_->insertQuad(&sprite->getQuad(), index);

  if (CCArray* children = sprite->getChildren()) {
    for (CCObject* object : *children) {
      if (!object) break;
      appendChild(static_cast<CCSprite*>(object));
    }
  }
  return true;
}

// After the quad is removed, every later descendant's index drops by one, keeping descendants[i]
// at atlas index i. For example, removing index 2 of 5 moves the sprites at 3 and 4 to 2 and 3.
// Sprite children are then removed in the same way.
void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite) {
  textureAtlas_->removeQuadAtIndex(sprite->getAtlasIndex());
  sprite->setBatchNode(nullptr);

  const unsigned int index = descendants_->indexOfObject(sprite);
  if (index != kInvalidIndex) {
    descendants_->removeObjectAtIndex(index);
    for (unsigned int i = index; i < descendants_->count(); ++i) {
      CCSprite* after = static_cast<CCSprite*>(descendants_->objectAtIndex(i));
      after->setAtlasIndex(after->getAtlasIndex() - 1);
    }
  }

  if (CCArray* children = sprite->getChildren()) {
    for (CCObject* object : *children) {
      if (!object) break;
      if (CCSprite* child = dynamic_cast<CCSprite*>(object)) removeSpriteFromAtlas(child);
    }
  }
}

// A non-sprite child skips the atlas bookkeeping and is only removed as a node.
void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
  if (!child) return;
  if (CCSprite* sprite = dynamic_cast<CCSprite*>(child)) removeSpriteFromAtlas(sprite);
  CCNode::removeChild(child, cleanup);
}

// Every descendant is detached, not only the direct children, before both the descendants array
// and the atlas quads are emptied.
void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
  for (CCObject* object : *descendants_) {
    if (!object) break;
    static_cast<CCSprite*>(object)->setBatchNode(nullptr);
  }
  CCNode::removeAllChildrenWithCleanup(cleanup);
  descendants_->removeAllObjects();
  textureAtlas_->removeAllQuads();
}

// --- ordering -------------------------------------------------------------------------------

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder) {
  // A null child or an unchanged z returns early.
  if (!child || child->getZOrder() == zOrder) return;
  CCNode::reorderChild(child, zOrder);
}

// Runs only after something marked the order dirty. Children are sorted first, then the tree is
// walked depth first to hand out atlas indices 0, 1, 2, and so on.
void CCSpriteBatchNode::sortAllChildren() {
  if (!reorderChildDirty_) return;
  CCNode::sortAllChildren();
  if (children_ && children_->count() > 0) {
    for (CCObject* object : *children_) {
      if (!object) break;
      static_cast<CCNode*>(object)->sortAllChildren();
    }
    int index = 0;
    for (CCObject* object : *children_) {
      if (!object) break;
      updateAtlasIndex(static_cast<CCSprite*>(object), &index);
    }
  }
  reorderChildDirty_ = false;
}

// Depth first, so the atlas is in drawing order: children of negative z before their parent.
void CCSpriteBatchNode::updateAtlasIndex(CCSprite* sprite, int* index) {
  // Children are already sorted by z. A sprite takes its index just before its first child with
  // non-negative z, or last if all children are negative. For example, with leaf children at z -1,
  // 0 and 2, those children get indices 0, 2 and 3 and the parent gets 1.
  CCArray* children = sprite->getChildren();
  if (!children || children->count() == 0) {
    takeAtlasIndex(sprite, index);
    return;
  }
  bool needsIndex = true;
  if (static_cast<CCNode*>(children->objectAtIndex(0))->getZOrder() >= 0) {
    takeAtlasIndex(sprite, index);
    needsIndex = false;
  }
  for (CCObject* object : *children) {
    if (!object) break;
    CCSprite* child = static_cast<CCSprite*>(object);
    if (needsIndex && child->getZOrder() >= 0) {
      takeAtlasIndex(sprite, index);
      needsIndex = false;
    }
    updateAtlasIndex(child, index);
  }
  if (needsIndex) takeAtlasIndex(sprite, index);
}

// When the index changes, the sprite's descendant slot and its quad are swapped into place before
// the counter advances.
void CCSpriteBatchNode::takeAtlasIndex(CCSprite* sprite, int* index) {
  const unsigned int old = sprite->getAtlasIndex();
  const unsigned int now = static_cast<unsigned int>(*index);
  sprite->setAtlasIndex(now);
  sprite->setOrderOfArrival(0);
  if (old != now) swapDescendants(old, now);
  ++*index;
}

// Slots below the running index are already final, so the displaced sprite lands at a slot not yet
// visited and only needs its index corrected here. Raw items are swapped, with no retain or
// release.
void CCSpriteBatchNode::swapDescendants(unsigned int oldIndex, unsigned int newIndex) {
  CCObject** items = descendants_->data->items;
  std::swap(items[oldIndex], items[newIndex]);
  static_cast<CCSprite*>(items[oldIndex])->setAtlasIndex(oldIndex);
  ccQuad* quads = textureAtlas_->getQuads();
  std::swap(quads[oldIndex], quads[newIndex]);
}

// --- drawing --------------------------------------------------------------------------------

void CCSpriteBatchNode::visit() {
  // An invisible batch skips its whole subtree. Children are never visited one by one; they appear
  // only through the atlas, after sorting has put the quads in drawing order.
  if (!visible_) return;
  mxGLPushMatrix();
  sortAllChildren();
  transform();
  draw();
  mxGLPopMatrix();
  setOrderOfArrival(0);
}

// Nothing is drawn when the atlas is empty or there is no shader. Each child's updateTransform
// runs before drawQuads, so quads changed this frame go out in the single draw call.
void CCSpriteBatchNode::draw() {
  if (textureAtlas_->getTotalQuads() == 0 || !shaderProgram_) return;
  shaderProgram_->use();
  shaderProgram_->setUniformsForBuiltins();
  if (children_) {
    for (CCObject* object : *children_) {
      if (!object) break;
      static_cast<CCNode*>(object)->updateTransform();
    }
  }
  ccGLBlendFunc(blendFunc_.src, blendFunc_.dst);
  textureAtlas_->drawQuads();
}

}  // namespace canvas
