// A layer that turns touches into button presses: a targeted, swallowing touch handler at
// priority -128 that highlights the item under the finger while it moves and activates the
// highlighted item when the finger lifts. Tracks one touch at a time.
#pragma once

#include "engine/layers/CCLayerRGBA.h"

namespace canvas {

class CCMenuItem;

enum {
  kCCMenuHandlerPriority = -128,
};

enum tCCMenuState {
  kCCMenuStateWaiting = 0,
  kCCMenuStateTrackingTouch = 1,
};

class CCMenu : public CCLayerRGBA {
 public:
  CCMenu();
  ~CCMenu() override;

  // Items up to a terminating null; a null first item gives a menu without items.
  static CCMenu* create(CCMenuItem* item, ...);
  // The array may be null. Null (object deleted) when initialisation fails.
  static CCMenu* createWithArray(CCArray* items);

  bool init() override;
  // Window-sized, positioned at the window centre; items are added with z = their index.
  virtual bool initWithArray(CCArray* items);

  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  using CCLayerRGBA::removeChild;
  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override;

  virtual bool isEnabled();
  virtual void setEnabled(bool enabled);

  int getState() const { return state_; }
  CCMenuItem* getSelectedItem() const { return selectedItem_; }

 protected:
  // The first visible, enabled item (in child order) whose rectangle holds the touch.
  CCMenuItem* itemForTouch(CCTouch* touch);

  bool enabled_;
  int state_;
  CCMenuItem* selectedItem_;  // a child; not retained
};

}  // namespace canvas
