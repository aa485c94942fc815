// The edit box's native-field controller: set-up, placing, keyboard and the field's delegate.
#include "extensions/editbox/EditBoxImplIOS.h"

#include <cmath>

#include "engine/base/CCLog.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/script/CCScriptEngineManager.h"
#include "extensions/editbox/CCEditBox.h"
#include "extensions/editbox/CCEditBoxImpl.h"
#include "host/foundation/RunLoop.h"
#include "host/ui/Window.h"

namespace canvas {
namespace extension {

namespace {
// The controller whose field the GL view ends on a tap (not retained; cleared when it ends).
EditBoxImplIOS* gEndingInstaller = nullptr;

void clearEndingHandler(EditBoxImplIOS* controller) {
  if (gEndingInstaller != controller) return;
  gEndingInstaller = nullptr;
  if (EAGLView* view = EAGLView::sharedEGLView()) view->setEndEditingHandler(nullptr);
}
}  // namespace

EditBoxImplIOS::~EditBoxImplIOS() {
  *alive_ = false;
  clearEndingHandler(this);
  if (!textField_) return;
  textField_->setDelegate(nullptr);  // ending editing here must not call back into a dying owner
  textField_->removeAllActions();
  textField_->resignFirstResponder();
  textField_->removeFromSuperview();
  textField_.reset();
}

bool EditBoxImplIOS::initWithFrame(const host::Rect& frame, CCEditBoxImpl* editBox) {
  if (!std::isfinite(frame.origin.x) || !std::isfinite(frame.origin.y) || !std::isfinite(frame.size.width) ||
      !std::isfinite(frame.size.height) || frame.size.width < 0 || frame.size.height < 0) {
    CCLog("EditBoxImplIOS: cannot make a text field with frame (%g, %g, %g, %g)", frame.origin.x, frame.origin.y,
          frame.size.width, frame.size.height);
    return false;
  }
  editState_ = false;
  textField_ = std::make_shared<CustomUITextField>(frame);
  textField_->setTextColor(host::Color::white());
  textField_->setFont(host::FontDescriptor::system(frame.size.height * 2 / 3));
  textField_->setBackgroundColor(host::Color::clear());
  textField_->setDelegate(this);
  textField_->setHidden(true);
  textField_->setReturnKeyType(host::ReturnKeyType::Default);
  // The field lives no longer than this controller: the destructor drops the action.
  textField_->addAction(host::kControlEventEditingChanged, [this](host::Control&) { textChanged(); });
  editBox_ = editBox;
  return true;
}

void EditBoxImplIOS::reportScriptEvent(const char* name) {
  CCEditBox* box = editBox_ ? editBox_->getCCEditBox() : nullptr;
  if (!box || box->getScriptEditBoxHandler() == 0) return;
  if (CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
    engine->executeEvent(box->getScriptEditBoxHandler(), name, box);
}

void EditBoxImplIOS::textChanged() { reportScriptEvent("changed"); }

void EditBoxImplIOS::setPosition(const host::Point& point) {
  host::Rect frame = textField_->frame();
  frame.origin = point;
  textField_->setFrame(frame);
}

void EditBoxImplIOS::setContentSize(const host::Size& size) {
  host::Rect frame = textField_->frame();
  frame.size = size;
  textField_->setFrame(frame);
}

void EditBoxImplIOS::openKeyboard() {
  host::Window* window = host::Window::keyWindow();
  if (!window) {
    CCLog("EditBoxImplIOS: no window to edit in");
    return;
  }
  window->addSubview(textField_);
  textField_->becomeFirstResponder();
}

void EditBoxImplIOS::closeKeyboard() {
  textField_->resignFirstResponder();
  textField_->removeFromSuperview();
}

void EditBoxImplIOS::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance) {
  EAGLView* view = EAGLView::sharedEGLView();
  if (!view) {
    CCLog("EditBoxImplIOS: no GL view to slide");
    return;
  }
  view->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

void EditBoxImplIOS::animationSelector() {
  if (EAGLView* view = EAGLView::sharedEGLView()) view->doAnimationWhenAnotherEditBeClicked();
}

bool EditBoxImplIOS::textFieldShouldReturn(host::TextField& field) {
  if (&field == textField_.get()) field.resignFirstResponder();
  return false;
}

bool EditBoxImplIOS::textFieldShouldBeginEditing(host::TextField&) {
  editState_ = true;
  if (EAGLView* view = EAGLView::sharedEGLView()) {
    // A tap on the GL view while the keyboard is up ends this field's editing.
    std::weak_ptr<CustomUITextField> field = textField_;
    view->setEndEditingHandler([field] {
      if (auto f = field.lock()) f->resignFirstResponder();
    });
    gEndingInstaller = this;
    if (view->isKeyboardShown()) {
      // The keyboard stays up while focus moves here: measure the slide again for this box.
      std::weak_ptr<bool> alive = alive_;
      host::RunLoop::main().post([this, alive] {
        auto a = alive.lock();
        if (a && *a) animationSelector();
      });
    }
  }
  reportScriptEvent("began");
  return true;
}

bool EditBoxImplIOS::textFieldShouldEndEditing(host::TextField&) {
  editState_ = false;
  clearEndingHandler(this);
  if (editBox_) {
    // A copy: the text is handed back to the field it was read from.
    const char* text = editBox_->getText();
    std::string copy = text ? text : "";
    editBox_->setText(copy.c_str());
  }
  reportScriptEvent("ended");
  reportScriptEvent("return");
  if (onEndEditing_) onEndEditing_();
  return true;
}

bool EditBoxImplIOS::shouldChangeCharacters(host::TextField& field, std::size_t, std::size_t length,
                                            const std::string& replacement) {
  int max = editBox_ ? editBox_->getMaxLength() : -1;
  if (max < 0) return true;
  std::size_t current = host::TextField::utf16Length(field.text());
  // Lengths in UTF-16 units, compared unsigned.
  std::size_t after = current - length + host::TextField::utf16Length(replacement);
  return after <= static_cast<std::size_t>(max);
}

}  // namespace extension
}  // namespace canvas
