// The one text-input dispatcher: keeps every registered delegate (newest first, not owned), the
// one attached to the input method, and hands it the typed text; keyboard show and hide events
// go to every delegate. Main thread only.
#pragma once

#include <vector>

#include "engine/textinput/CCIMEDelegate.h"

namespace canvas {

class CCTextInputDispatcher {
 public:
  // Created on first use, destroyed at process exit.
  static CCTextInputDispatcher* sharedDispatcher();

  // Null or already listed: nothing; otherwise listed first.
  void addDelegate(CCIMEDelegate* delegate);
  // Forgets the delegate; when it is attached, nothing stays attached (no callback).
  void removeDelegate(CCIMEDelegate* delegate);
  // False unless the delegate is listed and the attached one (if any) agrees to detach and the
  // new one agrees to attach.
  bool attachDelegateWithIME(CCIMEDelegate* delegate);
  // False unless the delegate is attached and agrees to detach.
  bool detachDelegateWithIME(CCIMEDelegate* delegate);

  // To the attached delegate; a null text or a length below 1 is dropped.
  void dispatchInsertText(const char* text, int len);
  void dispatchDeleteBackward();

  // To every listed delegate, newest first.
  void dispatchKeyboardWillShow(CCKeyboardNotificationInfo& info);
  void dispatchKeyboardDidShow(CCKeyboardNotificationInfo& info);
  void dispatchKeyboardWillHide(CCKeyboardNotificationInfo& info);
  void dispatchKeyboardDidHide(CCKeyboardNotificationInfo& info);

  CCIMEDelegate* attachedDelegate() const { return attached_; }
  bool hasDelegate(const CCIMEDelegate* delegate) const;

 private:
  CCTextInputDispatcher() = default;
  using KeyboardCall = void (CCIMEDelegate::*)(CCKeyboardNotificationInfo&);
  void dispatchKeyboard(KeyboardCall call, CCKeyboardNotificationInfo& info);

  std::vector<CCIMEDelegate*> delegates_;  // not owned; newest first
  CCIMEDelegate* attached_ = nullptr;      // not owned; always listed
};

}  // namespace canvas
