// The one on-screen keyboard, as a desktop imitates it: one text-input responder at a time (a
// text field, or the GL view taking text for the engine) receives typed text, marked text,
// deletions and the return key, which the window's input mapping (and tests) feed here. Giving a
// responder the keyboard while none has it "shows" the keyboard: the window's text input is
// switched on and the will-show notification is posted on the default notification centre at
// once, the did-show one after kAnimationDuration on the host clock; taking it away switches the
// text input off and posts will-hide and did-hide likewise. Each notification carries the
// keyboard's frame before and after (screen points, y down, sliding up from below the screen;
// its place and height are the device profile's keyboardFrame) and the animation duration.
// Main thread.
#pragma once

#include <functional>
#include <string>

#include "host/foundation/RunLoop.h"
#include "host/ui/Geometry.h"

namespace host {

class TextInputControl;

// What receives keyboard input.
class TextInputResponder {
 public:
  virtual ~TextInputResponder() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  // The return key; the default does nothing.
  virtual void insertReturn() {}
  // The input method's provisional text (empty: none any more); the default ignores it.
  virtual void setMarkedText(const std::string& /*utf8*/) {}
};

extern const char* const kKeyboardWillShowNotification;
extern const char* const kKeyboardDidShowNotification;
extern const char* const kKeyboardWillHideNotification;
extern const char* const kKeyboardDidHideNotification;
// userInfo keys: frames as lists (x, y, width, height), the duration as a number of seconds.
extern const char* const kKeyboardFrameBeginKey;
extern const char* const kKeyboardFrameEndKey;
extern const char* const kKeyboardAnimationDurationKey;

class Keyboard {
 public:
  static Keyboard& shared();

  // Makes responder the one that receives input (not retained; it must call resign before it
  // dies). Shows the keyboard when it was hidden; a change of responder while it is up posts
  // nothing.
  void activate(TextInputResponder* responder);
  // Takes input away from responder (nothing when another has it) and hides the keyboard.
  void resign(TextInputResponder* responder);
  TextInputResponder* responder() const { return responder_; }
  // Between will-show and will-hide.
  bool isShown() const { return shown_; }
  // The keyboard's frame when up, in screen points (the device profile's keyboard frame).
  Rect shownFrame() const;

  // Input, to the responder (dropped when there is none).
  void insertText(const std::string& utf8);
  void deleteBackward();
  void insertReturn();
  void setMarkedText(const std::string& utf8);

  // The window whose text input follows the keyboard (not owned; null: none). A window that
  // goes away sets null.
  void setTextInputControl(TextInputControl* control);
  TextInputControl* textInputControl() const { return control_; }
  // Called with true when input starts and false when it stops, besides the window's control
  // (tests without a window use SDL's text input this way).
  void setTextInputSwitch(std::function<void(bool)> onOff) { switch_ = std::move(onOff); }

  static constexpr double kAnimationDuration = 0.25;

 private:
  Keyboard() = default;
  void post(const char* name, const Rect& begin, const Rect& end);
  void switchTextInput(bool on);

  TextInputResponder* responder_ = nullptr;  // not retained
  bool shown_ = false;
  RunLoop::TimerId pending_ = 0;
  TextInputControl* control_ = nullptr;  // not owned
  std::function<void(bool)> switch_;
};

}  // namespace host
