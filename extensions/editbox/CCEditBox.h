// A single-line text field for engine scenes: a button whose nine-slice background is the
// field's frame. A tap released inside opens the keyboard over a native text field (through the
// platform implementation); while idle, engine labels inside the box show the text or the
// placeholder. The box hears the keyboard notifications and asks the view to slide up when the
// keyboard would cover it. Main thread.
#pragma once

#include <string>

#include "engine/textinput/CCIMEDelegate.h"
#include "extensions/editbox/CCEditBoxImpl.h"
#include "extensions/gui/CCControlButton.h"

namespace canvas {
namespace extension {

class CCEditBox : public CCControlButton, public CCIMEDelegate {
 public:
  CCEditBox();
  ~CCEditBox() override;

  // A new autoreleased box of that size over the normal background; the highlighted and disabled
  // backgrounds (either may be null) are set for their states. Null when the box cannot be set up,
  // the native field included.
  static CCEditBox* create(const CCExtent& size, CCScale9Sprite* pNormal9SpriteBg,
                           CCScale9Sprite* pPressed9SpriteBg = nullptr,
                           CCScale9Sprite* pDisabled9SpriteBg = nullptr);
  // False when the button or the native field cannot be set up.
  bool initWithSizeAndBackgroundSprite(const CCExtent& size, CCScale9Sprite* pNormal9SpriteBg);

  // Opens the keyboard (the box's own handler of a tap released inside).
  void onTouchUpInside(CCObject* sender, CCControlEvent controlEvent);

  // The text; "" when there is none.
  const char* getText();
  // Null is ignored.
  void setPlaceHolder(const char* pText);
  void setFontColor(const ccColor3B& color);
  void setPlaceholderFontColor(const ccColor3B& color);
  void setMaxLength(int maxLength);
  void setReturnType(int returnType);
  // Passed on only when a font name is set (none is, here).
  void setFontSize(int fontSize);
  // The script handler that hears the editing events ("began", "changed", "ended", "return");
  // 0 when none. Registering replaces (and releases) an earlier one.
  int getScriptEditBoxHandler() const { return scriptEditBoxHandler_; }
  void registerScriptEditBoxHandler(int handler);
  void unregisterScriptEditBoxHandler();

  void setPosition(const CCPoint& pos) override;
  using CCControlButton::setPosition;
  void setAnchorPoint(const CCPoint& anchorPoint) override;
  void setContentSize(const CCExtent& size) override;
  void setVisible(bool visible) override;
  void visit() override;
  void onEnter() override;
  void onExit() override;

  virtual void keyboardWillShow(CCKeyboardNotificationInfo& info) override;
  virtual void keyboardDidShow(CCKeyboardNotificationInfo& info) override;
  virtual void keyboardWillHide(CCKeyboardNotificationInfo& info) override;
  virtual void keyboardDidHide(CCKeyboardNotificationInfo& info) override;

  // The platform implementation (null before set-up).
  CCEditBoxImpl* getEditBoxImpl() { return editBoxImpl_; }

 private:
  CCEditBoxImpl* editBoxImpl_ = nullptr;  // owned
  std::string placeHolder_;
  std::string fontName_;
  int fontSize_ = -1;
  ccColor3B colText_ = {255, 255, 255};
  ccColor3B colPlaceHolder_ = {166, 166, 166};
  int maxLength_ = 0;
  float adjustHeight_ = 0;
  int scriptEditBoxHandler_ = 0;
};

}  // namespace extension
}  // namespace canvas
