// Image menu items.
#include "engine/menu/CCMenuItemSprite.h"

namespace canvas {

CCMenuItemSprite::CCMenuItemSprite()
    : normalImage_(nullptr), selectedImage_(nullptr), disabledImage_(nullptr) {}

CCMenuItemSprite::~CCMenuItemSprite() = default;

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
  CCMenuItemSprite* item = new CCMenuItemSprite();
  // The init result is not checked because initWithNormalSprite always answers true.
  item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector);
  item->autorelease();
  return item;
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
  return create(normalSprite, selectedSprite, nullptr, target, selector);
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                            CCNode* disabledSprite, CCObject* target,
                                            SEL_MenuHandler selector) {
  // Sets the handler before the images; the normal image then sets the item's size, and a null
  // normal image leaves the size unchanged.
  initWithTarget(target, selector);
  setNormalImage(normalSprite);
  setSelectedImage(selectedSprite);
  setDisabledImage(disabledSprite);
  if (normalImage_) setContentSize(normalImage_->getContentSize());
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

CCNode* CCMenuItemSprite::getNormalImage() { return normalImage_; }
CCNode* CCMenuItemSprite::getSelectedImage() { return selectedImage_; }
CCNode* CCMenuItemSprite::getDisabledImage() { return disabledImage_; }

void CCMenuItemSprite::setNormalImage(CCNode* image) {
  // Null and the current image are ignored, so the normal image can be replaced but never removed.
  if (image == normalImage_ || !image) return;
  // The new image is added before the old one is removed, and the item's size then follows the new
  // image.
  addChild(image, 0, kCCMenuItemNormalTag);
  image->setAnchorPoint(CCPoint(0, 0));
  if (normalImage_) removeChild(normalImage_, true);
  normalImage_ = image;
  setContentSize(normalImage_->getContentSize());
  updateImagesVisibility();
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
  replaceImage(selectedImage_, image, kCCMenuItemSelectedTag);
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
  replaceImage(disabledImage_, image, kCCMenuItemDisabledTag);
}

void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag) {
  // The normal image cannot double as another state; setting the current image again is a no-op
  // (re-adding it as a child would break the tree).
  if (image == normalImage_ || (image && image == slot)) return;
  // A null image only clears the slot and removes the old child, if there is one.
  if (image) {
    addChild(image, 0, tag);
    image->setAnchorPoint(CCPoint(0, 0));
  }
  if (slot) removeChild(slot, true);
  slot = image;
  updateImagesVisibility();
}

void CCMenuItemSprite::selected() {
  CCMenuItem::selected();
  // Without a normal image, only the selected flag is recorded.
  if (!normalImage_) return;
  if (disabledImage_) disabledImage_->setVisible(false);
  // A selected image takes the normal image's place; without one, the normal image stays visible
  // as the highlight.
  if (selectedImage_) {
    normalImage_->setVisible(false);
    selectedImage_->setVisible(true);
  } else {
    normalImage_->setVisible(true);
  }
}

void CCMenuItemSprite::unselected() {
  CCMenuItem::unselected();
  if (!normalImage_) return;
  normalImage_->setVisible(true);
  if (selectedImage_) selectedImage_->setVisible(false);
  if (disabledImage_) disabledImage_->setVisible(false);
}

void CCMenuItemSprite::setEnabled(bool enabled) {
  // An unchanged state returns early, so a redundant call does not hide a selected image shown
  // during a touch.
  if (enabled_ == enabled) return;
  CCMenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void CCMenuItemSprite::updateImagesVisibility() {
  // The disabled image shows only when the item is disabled and has one; a disabled item without
  // one keeps showing its normal image. The selected image is always hidden here and is shown
  // again only by selected().
  bool showDisabled = !enabled_ && disabledImage_;
  if (normalImage_) normalImage_->setVisible(!showDisabled);
  if (selectedImage_) selectedImage_->setVisible(false);
  if (disabledImage_) disabledImage_->setVisible(showDisabled);
}

}  // namespace canvas
