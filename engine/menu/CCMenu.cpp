// Menus.
#include "engine/menu/CCMenu.h"

#include <cstdarg>

#include "engine/director/CCDirector.h"
#include "engine/menu/CCMenuItem.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDispatcher.h"

namespace canvas {

CCMenu::CCMenu() : enabled_(false), state_(kCCMenuStateWaiting), selectedItem_(nullptr) {}

CCMenu::~CCMenu() = default;

CCMenu* CCMenu::create(CCMenuItem* item, ...) {
  // A null first item goes straight to an item-less menu without starting the variadic walk.
  if (!item) return createWithArray(nullptr);
  CCArray* items = CCArray::create();
  items->addObject(item);
  va_list args;
  va_start(args, item);
  // Reads CCMenuItem pointers until the first null, so the caller must end the argument list with
  // null.
  for (CCMenuItem* next = va_arg(args, CCMenuItem*); next; next = va_arg(args, CCMenuItem*)) {
    items->addObject(next);
  }
  va_end(args);
  return createWithArray(items);
}

CCMenu* CCMenu::createWithArray(CCArray* items) {
  CCMenu* menu = new CCMenu();
  if (!menu->initWithArray(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool CCMenu::init() { return initWithArray(nullptr); }

bool CCMenu::initWithArray(CCArray* items) {
  if (!CCLayer::init()) return false;
  // Configures one-by-one touches at menu priority; registerWithTouchDispatcher below adds the
  // menu as a swallowing targeted delegate.
  setTouchPriority(kCCMenuHandlerPriority);
  setTouchMode(kCCTouchesOneByOne);
  setTouchEnabled(true);
  enabled_ = true;

  const CCExtent& winSize = CCDirector::sharedDirector()->getWinSize();
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setContentSize(winSize);
  setPosition(CCPoint(winSize.width / 2, winSize.height / 2));

  if (items) {
    int z = 0;
    for (CCObject* object : *items) {
      // The walk stops at the first null entry; each item's z-order is its index, so later items
      // sort above earlier ones.
      if (!object) break;
      addChild(static_cast<CCMenuItem*>(object), z++);
    }
  }
  selectedItem_ = nullptr;
  state_ = kCCMenuStateWaiting;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

void CCMenu::addChild(CCNode* child) { CCLayerRGBA::addChild(child); }
void CCMenu::addChild(CCNode* child, int zOrder) { CCLayerRGBA::addChild(child, zOrder); }
void CCMenu::addChild(CCNode* child, int zOrder, int tag) { CCLayerRGBA::addChild(child, zOrder, tag); }

void CCMenu::removeChild(CCNode* child, bool cleanup) {
  // The selection is not retained, so it is cleared before the child goes away, keeping it from
  // naming a removed node.
  if (child && child == selectedItem_) selectedItem_ = nullptr;
  CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::onExit() {
  // Leaving mid-touch unhighlights the item and returns to waiting, so a touch after re-entry is
  // accepted again.
  if (state_ == kCCMenuStateTrackingTouch) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = kCCMenuStateWaiting;
  }
  CCLayerRGBA::onExit();
}

void CCMenu::registerWithTouchDispatcher() {
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool CCMenu::isEnabled() { return enabled_; }
void CCMenu::setEnabled(bool enabled) { enabled_ = enabled; }
void CCMenu::setOpacityModifyRGB(bool) {}
bool CCMenu::isOpacityModifyRGB() { return false; }

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
  if (!children_) return nullptr;
  CCPoint location = touch->getLocation();
  // Children are tested in child order and the first hit wins, so where items overlap the earlier
  // child takes the touch.
  for (CCObject* object : *children_) {
    if (!object) break;
    CCMenuItem* item = dynamic_cast<CCMenuItem*>(object);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // The touch is converted into the item's own space and tested against its size with the origin
    // at zero, that is 0..width by 0..height.
    CCPoint local = item->convertToNodeSpace(location);
    CCRectangle r = item->rect();
    r.origin = CCPointZero;
    if (r.containsPoint(local)) return item;
  }
  return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent*) {
  // Refuses a second touch while one is tracked, and ignores touches while the menu is disabled or
  // it or any ancestor is hidden; returning false leaves the touch unclaimed.
  if (state_ != kCCMenuStateWaiting || !visible_ || !enabled_) return false;
  for (CCNode* ancestor = parent_; ancestor; ancestor = ancestor->getParent()) {
    if (!ancestor->isVisible()) return false;
  }
  selectedItem_ = itemForTouch(touch);
  if (!selectedItem_) return false;
  state_ = kCCMenuStateTrackingTouch;
  selectedItem_->selected();
  return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent*) {
  CCMenuItem* current = itemForTouch(touch);
  // Moving within the same item, or over no item at all, changes nothing; crossing to another item
  // moves the highlight, and leaving all items clears the selection.
  if (current == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = current;
  if (selectedItem_) selectedItem_->selected();
}

void CCMenu::ccTouchEnded(CCTouch*, CCEvent*) {
  if (selectedItem_) {
    selectedItem_->unselected();
    // Unhighlights before activating; activate itself skips a disabled item.
    selectedItem_->activate();
  }
  state_ = kCCMenuStateWaiting;
}

void CCMenu::ccTouchCancelled(CCTouch*, CCEvent*) {
  if (selectedItem_) selectedItem_->unselected();
  // Cancellation unhighlights the item without activating it.
  state_ = kCCMenuStateWaiting;
}

}  // namespace canvas
