// Keyboard notifications synthesised from the device profile: the keyboard slides up from below
// the frame to its place along the bottom, and back.
#include "host/input/SoftKeyboard.h"

#include "host/device/DeviceProfile.h"
#include "host/foundation/NotificationCenter.h"

namespace host {
namespace {

Value rectValue(const ScreenRect& r) {
  return Value(Value::List{Value(static_cast<double>(r.x)), Value(static_cast<double>(r.y)),
                           Value(static_cast<double>(r.width)), Value(static_cast<double>(r.height))});
}

}  // namespace

SoftKeyboard& SoftKeyboard::shared() {
  static SoftKeyboard keyboard;
  return keyboard;
}

void SoftKeyboard::show() {
  if (shown_) return;
  shown_ = true;
  if (control_) control_->startTextInput();
  post(kWillShowNotification, true);
  post(kDidShowNotification, true);
}

void SoftKeyboard::hide() {
  if (!shown_) return;
  shown_ = false;
  if (control_) control_->stopTextInput();
  post(kWillHideNotification, false);
  post(kDidHideNotification, false);
}

void SoftKeyboard::post(const char* name, bool showing) {
  const DeviceProfile& device = DeviceProfile::current();
  ScreenRect up = device.keyboardFrame();
  ScreenRect down = up;
  down.y = device.pointHeight();  // just below the frame
  Value::Dictionary info;
  info[kFrameBeginKey] = rectValue(showing ? down : up);
  info[kFrameEndKey] = rectValue(showing ? up : down);
  info[kAnimationDurationKey] = Value(kAnimationDuration);
  NotificationCenter::defaultCenter().post(name, Value(), Value(info));
}

}  // namespace host
