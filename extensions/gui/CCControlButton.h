// A push button: a title label over a nine-slice background. Each control state may have its own
// title, title colour, label and background, falling back to the normal state's. Touches become
// control events; while pressed the button zooms up slightly; it sizes itself around its title
// with fixed margins unless given a preferred size.
#pragma once

#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "extensions/gui/CCControl.h"
#include "extensions/gui/CCScale9Sprite.h"

namespace canvas {

class CCSpriteFrame;

namespace extension {

// Tag of the zoom action run while the button is pressed.
constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001u);

class CCControlButton : public CCControl {
 public:
  CCControlButton();
  ~CCControlButton() override;

  // An empty "Helvetica" 12 title over an empty background. False only when the control cannot be
  // set up.
  bool init() override;

  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

  // The button's own (real) opacity and colour; setting them also tints every background.
  uint8_t getOpacity() override;
  void setOpacity(uint8_t opacity) override;
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  // Switches between the highlighted and normal states and runs the zoom.
  void setHighlighted(bool highlighted) override;
  // Shows the current state's title, colour, label and background and resizes around them.
  void needsLayout() override;

  virtual CCString* getCurrentTitle();
  virtual ccColor3B getCurrentTitleColor();
  virtual CCNode* getTitleLabel();
  virtual void setTitleLabel(CCNode* label);
  virtual CCScale9Sprite* getBackgroundSprite();
  virtual void setBackgroundSprite(CCScale9Sprite* sprite);
  virtual CCExtent getPreferredSize();
  // (0, 0) sizes the background from the title; anything else fixes every background's size.
  virtual void setPreferredSize(const CCExtent& size);
  virtual bool getZoomOnTouchDown();
  virtual void setZoomOnTouchDown(bool zoom);
  virtual CCPoint getLabelAnchorPoint();
  virtual void setLabelAnchorPoint(const CCPoint& anchorPoint);
  virtual CCDictionary* getTitleDispatchTable();
  virtual void setTitleDispatchTable(CCDictionary* table);
  virtual CCDictionary* getTitleColorDispatchTable();
  virtual void setTitleColorDispatchTable(CCDictionary* table);
  virtual CCDictionary* getTitleLabelDispatchTable();
  virtual void setTitleLabelDispatchTable(CCDictionary* table);
  virtual CCDictionary* getBackgroundSpriteDispatchTable();
  virtual void setBackgroundSpriteDispatchTable(CCDictionary* table);
  virtual int getVerticalMargin();
  virtual int getHorizontalMargin();
  virtual void setMargins(int marginH, int marginV);

  // The label must be a label (text) and colour-aware.
  virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
  virtual bool initWithTitleAndFontNameAndFontSize(const std::string& title, const char* fontName,
                                                   float fontSize);
  virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);

  // The state's entry, else the normal state's.
  virtual CCString* getTitleForState(CCControlState state);
  virtual void setTitleForState(CCString* title, CCControlState state);
  virtual const ccColor3B getTitleColorForState(CCControlState state);
  virtual void setTitleColorForState(ccColor3B color, CCControlState state);
  virtual CCNode* getTitleLabelForState(CCControlState state);
  virtual void setTitleLabelForState(CCNode* label, CCControlState state);
  virtual void setTitleTTFForState(const char* fontName, CCControlState state);
  virtual const char* getTitleTTFForState(CCControlState state);
  virtual void setTitleTTFSizeForState(float size, CCControlState state);
  virtual float getTitleTTFSizeForState(CCControlState state);
  virtual void setTitleBMFontForState(const char* fntFile, CCControlState state);
  virtual const char* getTitleBMFontForState(CCControlState state);
  virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
  virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
  virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state);

  void setAdjustBackgroundImage(bool adjust);
  bool isPushed() { return isPushed_; }

 protected:
  CCString* currentTitle_;  // retained
  ccColor3B currentTitleColor_;
  bool adjustBackgroundImage_;
  CCNode* titleLabel_;                // retained
  CCScale9Sprite* backgroundSprite_;  // retained
  CCExtent preferredSize_;
  bool zoomOnTouchDown_;
  CCPoint labelAnchorPoint_;
  bool isPushed_;
  bool parentInited_;
  CCDictionary* titleDispatchTable_;             // retained; state -> CCString
  CCDictionary* titleColorDispatchTable_;        // retained; state -> CCColor3bObject
  CCDictionary* titleLabelDispatchTable_;        // retained; state -> label node
  CCDictionary* backgroundSpriteDispatchTable_;  // retained; state -> CCScale9Sprite
  int marginV_;
  int marginH_;
};

}  // namespace extension
}  // namespace canvas
