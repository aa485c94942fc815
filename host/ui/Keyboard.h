// The on-screen keyboard as the view layer imitates it on a desktop: one text-input responder
// at a time receives typed text, deletions and the return key (fed by the SDL text-input
// adapter, or by tests). Giving a responder the keyboard while none has it "shows" the keyboard:
// it posts the will-show notification on the default notification centre at once and the
// did-show one after kAnimationDuration on the host clock; taking it away posts will-hide and
// did-hide likewise. Each notification carries the keyboard's frame before and after (in key
// window points, sliding up from the bottom edge) and the animation duration. Main thread.
#pragma once

#include <functional>
#include <string>

#include "host/foundation/RunLoop.h"
#include "host/ui/Geometry.h"

namespace host {

// What receives keyboard input (text fields; a GL view taking text for the engine).
class TextInputResponder {
 public:
  virtual ~TextInputResponder() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  // The return key; the default does nothing.
  virtual void insertReturn() {}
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
  // dies). Shows the keyboard when it was hidden.
  void activate(TextInputResponder* responder);
  // Takes input away from responder (nothing when another has it) and hides the keyboard.
  void resign(TextInputResponder* responder);
  TextInputResponder* responder() const { return responder_; }
  // Between will-show and will-hide.
  bool isShown() const { return shown_; }
  // The keyboard's frame when up, in key window points (a zero rectangle without a window).
  Rect shownFrame() const;

  // Input from the keyboard, to the responder (dropped when there is none).
  void insertText(const std::string& utf8);
  void deleteBackward();
  void insertReturn();

  // Called with true when input starts and false when it stops (the SDL adapter starts and
  // stops the platform's text input here).
  void setTextInputSwitch(std::function<void(bool)> onOff) { switch_ = std::move(onOff); }

  static constexpr double kAnimationDuration = 0.25;
  static constexpr float kHeight = 216;

 private:
  Keyboard() = default;
  void post(const char* name, const Rect& begin, const Rect& end);

  TextInputResponder* responder_ = nullptr;  // not retained
  bool shown_ = false;
  RunLoop::TimerId pending_ = 0;
  std::function<void(bool)> switch_;
};

}  // namespace host
