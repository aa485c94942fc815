// A menu item made of three image nodes (normal, selected, disabled), of which it shows one.
// The images are children of the item (tags 1, 2, 3; z 0), which keeps them alive.
#pragma once

#include "engine/menu/CCMenuItem.h"

namespace canvas {

enum {
  kCCMenuItemNormalTag = 1,
  kCCMenuItemSelectedTag = 2,
  kCCMenuItemDisabledTag = 3,
};

class CCMenuItemSprite : public CCMenuItem {
 public:
  CCMenuItemSprite();
  ~CCMenuItemSprite() override;

  // Autoreleased items; initialisation always succeeds.
  static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                  CCObject* target, SEL_MenuHandler selector);
  static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                  SEL_MenuHandler selector);
  bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                            CCObject* target, SEL_MenuHandler selector);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  virtual CCNode* getNormalImage();
  // Null is accepted only while the item has no normal image (then nothing changes).
  virtual void setNormalImage(CCNode* image);
  virtual CCNode* getSelectedImage();
  virtual void setSelectedImage(CCNode* image);
  virtual CCNode* getDisabledImage();
  virtual void setDisabledImage(CCNode* image);
  virtual void updateImagesVisibility();

 protected:
  // Shared by the selected and disabled setters.
  void replaceImage(CCNode*& slot, CCNode* image, int tag);

  CCNode* normalImage_;    // a child; not retained here
  CCNode* selectedImage_;  // a child; not retained here
  CCNode* disabledImage_;  // a child; not retained here
};

}  // namespace canvas
