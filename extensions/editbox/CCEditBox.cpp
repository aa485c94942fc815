// The edit box: set-up, forwarding to the platform implementation, and the keyboard overlap rule.
#include "extensions/editbox/CCEditBox.h"

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCLog.h"
#include "engine/script/CCScriptEngine.h"
#include "engine/script/CCScriptEngineManager.h"
#include "extensions/editbox/CCEditBoxImplIOS.h"

namespace canvas {
namespace extension {

namespace {
// Between the keyboard's top edge and the box (points).
constexpr float kKeyboardMargin = 4;
}  // namespace

CCEditBox::CCEditBox() = default;

// The owned implementation is deleted first, then any script handler id is handed back.
CCEditBox::~CCEditBox() {
  delete editBoxImpl_;
  editBoxImpl_ = nullptr;
  unregisterScriptEditBoxHandler();
}

void CCEditBox::registerScriptEditBoxHandler(int handler) {
  // Any earlier handler is released first, so replacing one never leaves the old id registered
  // with the script engine.
  unregisterScriptEditBoxHandler();
  scriptEditBoxHandler_ = handler;
}

void CCEditBox::unregisterScriptEditBoxHandler() {
  // 0 means none is registered. With no script engine the id is only forgotten.
  if (scriptEditBoxHandler_ == 0) return;
  if (CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
    engine->removeScriptHandler(scriptEditBoxHandler_);
  scriptEditBoxHandler_ = 0;
}

CCEditBox* CCEditBox::create(const CCExtent& size, CCScale9Sprite* pNormal9SpriteBg,
                             CCScale9Sprite* pPressed9SpriteBg, CCScale9Sprite* pDisabled9SpriteBg) {
  CCEditBox* box = new CCEditBox();
  // The box was never autoreleased on this path, so it is freed directly.
  if (!box->initWithSizeAndBackgroundSprite(size, pNormal9SpriteBg)) {
    delete box;
    return nullptr;
  }
  // Only non-null extra backgrounds are set for their states.
  if (pPressed9SpriteBg) box->setBackgroundSpriteForState(pPressed9SpriteBg, CCControlStateHighlighted);
  if (pDisabled9SpriteBg) box->setBackgroundSpriteForState(pDisabled9SpriteBg, CCControlStateDisabled);
  box->autorelease();
  return box;
}

bool CCEditBox::initWithSizeAndBackgroundSprite(const CCExtent& size, CCScale9Sprite* pNormal9SpriteBg) {
  if (!initWithBackgroundSprite(pNormal9SpriteBg)) return false;
  // Drops any implementation left from an earlier set-up before building a new one.
  delete editBoxImpl_;
  editBoxImpl_ = new CCEditBoxImplIOS(this);
  // The native field is built at the requested size in design points; the implementation converts
  // it to native points.
  if (!editBoxImpl_->initWithSize(size)) {
    // A box without its native field could never be edited: the set-up fails.
    CCLog("CCEditBox: cannot make the native text field");
    delete editBoxImpl_;
    editBoxImpl_ = nullptr;
    return false;
  }
  setZoomOnTouchDown(false);
  setPreferredSize(size);
  // This runs after editBoxImpl_ exists, so the overriding setPosition also places the native
  // field.
  setPosition(CCPoint(0, 0));
  // The box listens to its own release-inside event; this is how a tap reaches onTouchUpInside and
  // opens the keyboard.
  addTargetWithActionForControlEvent(this, cccontrol_selector(CCEditBox::onTouchUpInside),
                                     CCControlEventTouchUpInside);
  return true;
}

void CCEditBox::onTouchUpInside(CCObject*, CCControlEvent) {
  if (editBoxImpl_) editBoxImpl_->openKeyboard();
}

const char* CCEditBox::getText() {
  if (editBoxImpl_) {
    // The implementation may return null. Callers here always get a string back.
    const char* text = editBoxImpl_->getText();
    if (text) return text;
  }
  return "";
}

void CCEditBox::setPlaceHolder(const char* pText) {
  if (!pText) return;
  // Stored even with no implementation, and forwarded when one exists.
  placeHolder_ = pText;
  if (editBoxImpl_) editBoxImpl_->setPlaceHolder(pText);
}

void CCEditBox::setFontColor(const ccColor3B& color) {
  colText_ = color;
  if (editBoxImpl_) editBoxImpl_->setFontColor(color);
}

void CCEditBox::setPlaceholderFontColor(const ccColor3B& color) {
  colPlaceHolder_ = color;
  if (editBoxImpl_) editBoxImpl_->setPlaceholderFontColor(color);
}

void CCEditBox::setMaxLength(int maxLength) {
  maxLength_ = maxLength;
  if (editBoxImpl_) editBoxImpl_->setMaxLength(maxLength);
}

// Not kept in the box; only the implementation receives it.
void CCEditBox::setReturnType(int returnType) {
  if (editBoxImpl_) editBoxImpl_->setReturnType(returnType);
}

void CCEditBox::setFontSize(int fontSize) {
  fontSize_ = fontSize;
  // fontSize_ is kept even when nothing is forwarded, so the size survives until a font name
  // exists.
  if (!fontName_.empty() && editBoxImpl_) editBoxImpl_->setFont(fontName_.c_str(), fontSize_);
}

void CCEditBox::setPosition(const CCPoint& pos) {
  // Each geometry and visibility setter updates the node first, then mirrors the value to the
  // implementation so the native field follows the box.
  CCControlButton::setPosition(pos);
  if (editBoxImpl_) editBoxImpl_->setPosition(pos);
}

void CCEditBox::setAnchorPoint(const CCPoint& anchorPoint) {
  CCControlButton::setAnchorPoint(anchorPoint);
  if (editBoxImpl_) editBoxImpl_->setAnchorPoint(anchorPoint);
}

void CCEditBox::setContentSize(const CCExtent& size) {
  CCControlButton::setContentSize(size);
  if (editBoxImpl_) editBoxImpl_->setContentSize(size);
}

void CCEditBox::setVisible(bool visible) {
  CCControlButton::setVisible(visible);
  if (editBoxImpl_) editBoxImpl_->setVisible(visible);
}

void CCEditBox::visit() {
  CCControlButton::visit();
  if (editBoxImpl_) editBoxImpl_->visit();
}

void CCEditBox::onEnter() {
  CCControlButton::onEnter();
  if (editBoxImpl_) editBoxImpl_->onEnter();
}

void CCEditBox::onExit() {
  CCControlButton::onExit();
  // Leaving the scene closes the keyboard; the implementation gets no separate exit call.
  if (editBoxImpl_) editBoxImpl_->closeKeyboard();
}

void CCEditBox::keyboardWillShow(CCKeyboardNotificationInfo& info) {
  // The box's rect is taken in world space, so it can be compared with the keyboard's end rect.
  const CCExtent& size = getContentSize();
  CCRectangle rect =
      ccAffineMatrixApplyToRectangle(CCRectangle(0, 0, size.width, size.height), nodeToWorldMatrix());
  // The box is lowered by the margin, so a keyboard ending within 4 points below it still counts
  // as covering it.
  rect.origin.y -= kKeyboardMargin;
  if (!rect.intersectsRectangle(info.end)) return;
  // Lift equals keyboard top minus lowered box bottom. For example, a box bottom at 100 becomes
  // 96, and a keyboard top at 300 gives 204.
  adjustHeight_ = info.end.getMaxY() - rect.getMinY();
  if (editBoxImpl_) editBoxImpl_->doAnimationWhenKeyboardMove(info.duration, adjustHeight_);
}

void CCEditBox::keyboardDidShow(CCKeyboardNotificationInfo&) {}

void CCEditBox::keyboardWillHide(CCKeyboardNotificationInfo& info) {
  // Moves back by the amount stored at show time; the implementation accepts a negative distance
  // even after editing ended.
  if (editBoxImpl_) editBoxImpl_->doAnimationWhenKeyboardMove(info.duration, -adjustHeight_);
}

void CCEditBox::keyboardDidHide(CCKeyboardNotificationInfo&) {}

}  // namespace extension
}  // namespace canvas
