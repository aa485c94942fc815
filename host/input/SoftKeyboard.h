// The on-screen keyboard a desktop lacks. Showing it turns the window's text input on and posts
// the keyboard notifications a phone posts (will-show, then did-show; will-hide, then did-hide)
// on the platform notification centre, with the keyboard's frame from the device profile.
// Main thread.
#pragma once

namespace host {

// Switches the window's text input (the window surface implements it).
class TextInputControl {
 public:
  virtual ~TextInputControl() = default;
  virtual void startTextInput() = 0;
  virtual void stopTextInput() = 0;
};

class SoftKeyboard {
 public:
  // Notification names; the user info holds kFrameBeginKey and kFrameEndKey (lists x, y, width,
  // height in screen points, y down) and kAnimationDurationKey (seconds).
  static constexpr const char* kWillShowNotification = "KeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "KeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "KeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "KeyboardDidHideNotification";
  static constexpr const char* kFrameBeginKey = "KeyboardFrameBegin";
  static constexpr const char* kFrameEndKey = "KeyboardFrameEnd";
  static constexpr const char* kAnimationDurationKey = "KeyboardAnimationDuration";
  // How long the keyboard takes to slide in or out.
  static constexpr double kAnimationDuration = 0.25;

  static SoftKeyboard& shared();

  // The window whose text input follows the keyboard (not owned; null: none).
  void setTextInputControl(TextInputControl* control) { control_ = control; }
  // Nothing when already shown (or hidden).
  void show();
  void hide();
  bool isShown() const { return shown_; }

 private:
  void post(const char* name, bool showing);

  TextInputControl* control_ = nullptr;  // not owned
  bool shown_ = false;
};

}  // namespace host
