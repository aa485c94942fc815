// The edit-box implementation on the view layer's text field: idle labels, geometry, keyboard.
#include "extensions/editbox/CCEditBoxImplIOS.h"

#include <cstring>

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCLog.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/platform/linux/CCEGLView.h"
#include "engine/platform/linux/EAGLView.h"
#include "extensions/editbox/CCEditBox.h"
#include "extensions/editbox/EditBoxTraits.h"
#include "host/text/FontMap.h"

namespace canvas {
namespace extension {

namespace {
// Z order of both idle labels among the box's children.
constexpr int kLabelZOrder = 9999;
// The text's inset from each side of the box (design points).
constexpr float kLabelPadding = 5;
const char* const kBullet = "\xE2\x97\x8F";  // U+25CF
}  // namespace

CCEditBoxImplIOS::CCEditBoxImplIOS(CCEditBox* pEditText) : CCEditBoxImpl(pEditText) {}

CCEditBoxImplIOS::~CCEditBoxImplIOS() = default;

// Any number whose view is absent keeps the default from EditBoxScreenMetrics.
EditBoxScreenMetrics CCEditBoxImplIOS::screenMetrics() {
  EditBoxScreenMetrics m;
  if (CCEGLView* glView = CCEGLView::sharedOpenGLView()) {
    m.scaleX = glView->getScaleX();
    m.scaleY = glView->getScaleY();
    m.viewPortOrigin = glView->getViewPortRect().origin;
  }
  if (EAGLView* view = EAGLView::sharedEGLView()) {
    m.viewHeight = static_cast<float>(view->getHeight());
    m.contentScale = view->contentScaleFactor();
  }
  return m;
}

bool CCEditBoxImplIOS::initWithSize(const CCExtent& size) {
  EditBoxScreenMetrics metrics = screenMetrics();
  // The native size is taken from the GL view's current metrics at set-up time.
  CCExtent native = metrics.nativeSize(size);
  auto control = std::make_unique<EditBoxImplIOS>();
  // If the native field cannot be made, nothing is stored and the box's set-up fails.
  if (!control->initWithFrame(host::Rect(0, 0, native.width, native.height), this)) return false;
  control->textField()->setPadding(metrics.nativePadding());
  control->setEndEditingHandler([this] { onEndEditing(); });
  // Stored before initInactiveLabels, which reads the field's default font, and before
  // setContentSize, which sizes the field.
  systemControl_ = std::move(control);
  initInactiveLabels(size);
  // Stores the size, places the labels and sizes the native field in a single call.
  setContentSize(size);
  return true;
}

void CCEditBoxImplIOS::initInactiveLabels(const CCExtent& size) {
  std::string defaultFontName = systemControl_->textField()->font().name;

  // Empty labels are created here; setFont below gives them their font, and it needs
  // systemControl_ already set.
  label_ = CCLabelTTF::create("", "", 0);
  label_->setAnchorPoint(CCPoint(0, 0.5f));
  label_->setColor(ccColor3B{255, 255, 255});
  // The text label starts hidden and the placeholder visible, which matches an empty field.
  label_->setVisible(false);
  if (editBox_) editBox_->addChild(label_, kLabelZOrder);

  labelPlaceHolder_ = CCLabelTTF::create("", "", 0);
  labelPlaceHolder_->setAnchorPoint(CCPoint(0, 0.5f));
  labelPlaceHolder_->setColor(ccColor3B{166, 166, 166});
  if (editBox_) editBox_->addChild(labelPlaceHolder_, kLabelZOrder);

  // The font size is two thirds of the box height, truncated; for example, a 40-point box gives
  // 26.
  int fontSize = static_cast<int>(size.height * 2 / 3);
  setFont(defaultFontName.c_str(), fontSize);
  setPlaceholderFont(defaultFontName.c_str(), fontSize);
}

void CCEditBoxImplIOS::placeInactiveLabels() {
  // Both labels are anchored at (0, 0.5), so this puts their left edge at the padding and centres
  // them vertically.
  if (label_) label_->setPosition(CCPoint(kLabelPadding, contentSize_.height / 2));
  if (labelPlaceHolder_) labelPlaceHolder_->setPosition(CCPoint(kLabelPadding, contentSize_.height / 2));
}

void CCEditBoxImplIOS::setInactiveText(const char* pText) {
  if (!label_ || !systemControl_) return;
  // Secure field: one bullet is added per byte of pText, so the label never shows the real
  // characters.
  if (systemControl_->textField()->isSecureTextEntry()) {
    std::string bullets;
    for (std::size_t i = 0, n = pText ? std::strlen(pText) : 0; i < n; ++i) bullets += kBullet;
    label_->setString(bullets.c_str());
  } else {
    // Reads the native field rather than pText; each caller here has already put the same text
    // into the field.
    const char* text = getText();
    label_->setString(text ? text : "");
  }
  // Clipped on the right so the text stays inside the box.
  float maxWidth = contentSize_.width - 2 * kLabelPadding;
  CCRectangle clip = label_->getTextureRect();
  // Only the width is cut, keeping the left part. For example, a 100-point box allows 90, so a
  // 120-wide texture rect becomes 90.
  if (clip.size.width > maxWidth) {
    clip.size.width = maxWidth;
    label_->setTextureRect(clip);
  }
}

void CCEditBoxImplIOS::setFont(const char* pFontName, int fontSize) {
  if (!systemControl_) return;
  // Multiplies by the native width of a 1x1 design extent; with a factor of 2, size 20 becomes 40
  // native points.
  float nativeSize = fontSize * screenMetrics().nativeSize(CCExtent(1, 1)).width;
  std::string name = pFontName ? pFontName : "";
  // The named font is used only when FontMap has a file for it; otherwise the system font at the
  // same native size is used.
  if (!name.empty() && !host::FontMap::fileForName(name).empty()) {
    systemControl_->textField()->setFont(host::FontDescriptor::named(name, nativeSize));
  } else {
    systemControl_->textField()->setFont(host::FontDescriptor::system(nativeSize));
  }
  if (label_) {
    // The labels get the name as given and the design size, even when the native field fell back
    // to the system font.
    label_->setFontName(name.c_str());
    label_->setFontSize(static_cast<float>(fontSize));
  }
  if (labelPlaceHolder_) {
    labelPlaceHolder_->setFontName(name.c_str());
    labelPlaceHolder_->setFontSize(static_cast<float>(fontSize));
  }
}

void CCEditBoxImplIOS::setFontColor(const ccColor3B& color) {
  if (!systemControl_) return;
  // Channels 0-255 become 0-1 with opaque alpha; for example, 255 gives 1.0 and 51 gives 0.2.
  systemControl_->textField()->setTextColor(host::Color{color.r / 255.f, color.g / 255.f, color.b / 255.f, 1});
  if (label_) label_->setColor(color);
}

void CCEditBoxImplIOS::setPlaceholderFont(const char*, int) {}

void CCEditBoxImplIOS::setPlaceholderFontColor(const ccColor3B& color) {
  if (labelPlaceHolder_) labelPlaceHolder_->setColor(color);
}

void CCEditBoxImplIOS::setInputMode(int inputMode) {
  if (systemControl_)
    systemControl_->textField()->setKeyboardType(EditBoxTraits::keyboardTypeForInputMode(inputMode));
}

void CCEditBoxImplIOS::setInputFlag(int inputFlag) {
  if (systemControl_) EditBoxTraits::applyInputFlag(*systemControl_->textField(), inputFlag);
}

void CCEditBoxImplIOS::setMaxLength(int maxLength) { maxTextLength_ = maxLength; }

int CCEditBoxImplIOS::getMaxLength() { return maxTextLength_; }

void CCEditBoxImplIOS::setReturnType(int returnType) {
  if (systemControl_)
    systemControl_->textField()->setReturnKeyType(EditBoxTraits::returnKeyTypeForReturnType(returnType));
}

bool CCEditBoxImplIOS::isEditing() { return systemControl_ && systemControl_->isEditState(); }

void CCEditBoxImplIOS::setText(const char* pText) {
  if (!systemControl_) return;
  std::string text = pText ? pText : "";
  systemControl_->textField()->setText(text);
  // A hidden field means the box is idle, so the labels must show the new text or the placeholder;
  // while editing, the field shows it itself.
  if (systemControl_->textField()->isHidden()) {
    setInactiveText(text.c_str());
    bool empty = text.empty();
    if (label_) label_->setVisible(!empty);
    if (labelPlaceHolder_) labelPlaceHolder_->setVisible(empty);
  }
}

const char* CCEditBoxImplIOS::getText() {
  if (!systemControl_) return nullptr;
  // Copied into text_ so the returned pointer stays valid until the next getText call.
  text_ = systemControl_->textField()->text();
  return text_.c_str();
}

void CCEditBoxImplIOS::setPlaceHolder(const char* pText) {
  if (!systemControl_) return;
  std::string text = pText ? pText : "";
  systemControl_->textField()->setPlaceholder(text);
  if (labelPlaceHolder_) labelPlaceHolder_->setString(text.c_str());
}

void CCEditBoxImplIOS::doAnimationWhenKeyboardMove(float duration, float distance) {
  if (!systemControl_) return;
  // Moves the view while editing or when moving back, so a keyboard hide still restores the view
  // after editing ended.
  if (systemControl_->isEditState() || distance < 0)
    systemControl_->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

void CCEditBoxImplIOS::openKeyboard() {
  if (!systemControl_) return;
  // Hides both labels and shows the native field before the keyboard opens; onEndEditing reverses
  // this.
  if (label_) label_->setVisible(false);
  if (labelPlaceHolder_) labelPlaceHolder_->setVisible(false);
  systemControl_->textField()->setHidden(false);
  systemControl_->openKeyboard();
}

void CCEditBoxImplIOS::closeKeyboard() {
  if (systemControl_) systemControl_->closeKeyboard();
}

void CCEditBoxImplIOS::setPosition(const CCPoint& pos) {
  position_ = pos;
  adjustTextFieldPosition();
}

void CCEditBoxImplIOS::setVisible(bool) {}

void CCEditBoxImplIOS::setContentSize(const CCExtent& size) {
  // Labels are placed from the stored size even before the native field exists.
  contentSize_ = size;
  placeInactiveLabels();
  if (!systemControl_) return;
  CCExtent native = screenMetrics().nativeSize(size);
  systemControl_->setContentSize(host::Size{native.width, native.height});
}

void CCEditBoxImplIOS::setAnchorPoint(const CCPoint& anchorPoint) {
  anchorPoint_ = anchorPoint;
  // Re-runs the placement so the native field follows the box's world rect after the anchor
  // change.
  setPosition(position_);
}

void CCEditBoxImplIOS::visit() {}

void CCEditBoxImplIOS::onEnter() {
  adjustTextFieldPosition();
  // Refreshes the text label's string only; label visibility is left as it is.
  if (const char* text = getText()) setInactiveText(text);
}

void CCEditBoxImplIOS::adjustTextFieldPosition() {
  if (!systemControl_ || !editBox_) return;
  // Uses the box's own content size and world matrix, so the box's position, anchor and scale all
  // count.
  const CCExtent& size = editBox_->getContentSize();
  CCRectangle rect =
      ccAffineMatrixApplyToRectangle(CCRectangle(0, 0, size.width, size.height), editBox_->nodeToWorldMatrix());
  // Design y grows upward, so the top-left corner is the origin's y plus the height.
  CCPoint designTopLeft(rect.origin.x, rect.origin.y + rect.size.height);
  // Converted through the GL view's scales, viewport and content scale before reaching the native
  // field.
  CCPoint screen = screenMetrics().convertDesignCoordToScreenCoord(designTopLeft);
  systemControl_->setPosition(host::Point{screen.x, screen.y});
}

void CCEditBoxImplIOS::onEndEditing() {
  if (!systemControl_) return;
  // Hides the native field first, so the idle labels take over the display.
  systemControl_->textField()->setHidden(true);
  const char* text = getText();
  // Null or empty text shows the placeholder; otherwise the text label.
  if (!text || !*text) {
    if (label_) label_->setVisible(false);
    if (labelPlaceHolder_) labelPlaceHolder_->setVisible(true);
  } else {
    if (label_) label_->setVisible(true);
    if (labelPlaceHolder_) labelPlaceHolder_->setVisible(false);
    // Copied because text points into text_, which the getText call inside setInactiveText
    // reassigns.
    std::string copy = text;
    setInactiveText(copy.c_str());
  }
}

}  // namespace extension
}  // namespace canvas
