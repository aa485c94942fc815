// The imitated keyboard: responder switching, input routing and the keyboard's notifications.
#include "host/ui/Keyboard.h"

#include "host/device/DeviceProfile.h"
#include "host/foundation/NotificationCenter.h"
#include "host/input/TextInputControl.h"

namespace host {

const char* const kKeyboardWillShowNotification = "KeyboardWillShowNotification";
const char* const kKeyboardDidShowNotification = "KeyboardDidShowNotification";
const char* const kKeyboardWillHideNotification = "KeyboardWillHideNotification";
const char* const kKeyboardDidHideNotification = "KeyboardDidHideNotification";
const char* const kKeyboardFrameBeginKey = "KeyboardFrameBegin";
const char* const kKeyboardFrameEndKey = "KeyboardFrameEnd";
const char* const kKeyboardAnimationDurationKey = "KeyboardAnimationDuration";

namespace {

// The list holds four doubles in the order x, y, width, height.
Value rectValue(const Rect& r) {
  return Value(Value::List{Value(double(r.origin.x)), Value(double(r.origin.y)), Value(double(r.size.width)),
                           Value(double(r.size.height))});
}

}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard keyboard;
  return keyboard;
}

Rect Keyboard::shownFrame() const {
  // The frame is read from the device profile on each call rather than kept.
  const ScreenRect r = DeviceProfile::current().keyboardFrame();
  return Rect(r.x, r.y, r.width, r.height);
}

void Keyboard::setTextInputControl(TextInputControl* control) {
  // While the keyboard is up, text input moves from the old control to the new one. While hidden,
  // neither is touched, because activate starts input later.
  if (control_ == control) return;
  if (control_ && shown_) control_->stopTextInput();
  control_ = control;
  if (control_ && shown_) control_->startTextInput();
}

void Keyboard::switchTextInput(bool on) {
  // The window's control and the switch callback are both told, independently.
  if (control_) on ? control_->startTextInput() : control_->stopTextInput();
  if (switch_) switch_(on);
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end) {
  NotificationCenter::defaultCenter().post(
      name, Value(), Value(Value::Dictionary{{kKeyboardFrameBeginKey, rectValue(begin)},
                                             {kKeyboardFrameEndKey, rectValue(end)},
                                             {kKeyboardAnimationDurationKey, Value(kAnimationDuration)}}));
}

void Keyboard::activate(TextInputResponder* responder) {
  if (!responder) return;
  responder_ = responder;
  // Changing responder while the keyboard is shown only redirects input: no notification and no
  // text-input switch.
  if (shown_) return;
  shown_ = true;
  switchTextInput(true);
  Rect up = shownFrame();
  // The hidden frame is the shown one moved down by its own height. For example, up
  // (0,500,390,300) gives down (0,800,390,300).
  Rect down(up.origin.x, up.origin.y + up.size.height, up.size.width, up.size.height);
  // A did-show or did-hide still pending from the last transition is cancelled. A quick
  // hide-then-show therefore never posts a stale did-hide after will-show.
  if (pending_) RunLoop::main().cancelTimer(pending_);
  post(kKeyboardWillShowNotification, down, up);
  // Capturing this is fine only because the keyboard is a single static instance.
  pending_ = RunLoop::main().addTimer(kAnimationDuration, false, [this, down, up] {
    pending_ = 0;
    post(kKeyboardDidShowNotification, down, up);
  });
}

void Keyboard::resign(TextInputResponder* responder) {
  // A resign from anyone but the current responder does nothing, so a stale resign cannot hide a
  // keyboard that another responder holds.
  if (!responder || responder != responder_) return;
  responder_ = nullptr;
  if (!shown_) return;
  shown_ = false;
  switchTextInput(false);
  Rect up = shownFrame();
  Rect down(up.origin.x, up.origin.y + up.size.height, up.size.width, up.size.height);
  if (pending_) RunLoop::main().cancelTimer(pending_);
  // The begin and end frames are swapped relative to showing: from up to down.
  post(kKeyboardWillHideNotification, up, down);
  pending_ = RunLoop::main().addTimer(kAnimationDuration, false, [this, down, up] {
    pending_ = 0;
    post(kKeyboardDidHideNotification, up, down);
  });
}

void Keyboard::insertText(const std::string& utf8) {
  // Input that arrives while no responder holds the keyboard is dropped.
  if (responder_) responder_->insertText(utf8);
}

void Keyboard::deleteBackward() {
  if (responder_) responder_->deleteBackward();
}

void Keyboard::insertReturn() {
  if (responder_) responder_->insertReturn();
}

void Keyboard::setMarkedText(const std::string& utf8) {
  if (responder_) responder_->setMarkedText(utf8);
}

}  // namespace host
