// The text-input dispatcher's list, attachment rule and dispatch.
#include "engine/textinput/CCTextInputDispatcher.h"

#include <algorithm>

namespace canvas {

// A function-local static, so the first CCIMEDelegate constructed brings the dispatcher into
// being.
CCTextInputDispatcher* CCTextInputDispatcher::sharedDispatcher() {
  static CCTextInputDispatcher dispatcher;
  return &dispatcher;
}

bool CCTextInputDispatcher::hasDelegate(const CCIMEDelegate* delegate) const {
  return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void CCTextInputDispatcher::addDelegate(CCIMEDelegate* delegate) {
  if (!delegate || hasDelegate(delegate)) return;
  // Inserted at the front so keyboard events reach the newest delegate first.
  delegates_.insert(delegates_.begin(), delegate);
}

void CCTextInputDispatcher::removeDelegate(CCIMEDelegate* delegate) {
  auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
  if (!delegate || it == delegates_.end()) return;
  // Clearing attached_ keeps it always listed. The leaving delegate is not told it was detached.
  if (attached_ == delegate) attached_ = nullptr;
  delegates_.erase(it);
}

bool CCTextInputDispatcher::attachDelegateWithIME(CCIMEDelegate* delegate) {
  if (!delegate || !hasDelegate(delegate)) return false;
  if (attached_) {
    // Both must agree before anything changes; a refusal leaves the current attachment as it was.
    // Re-attaching the attached delegate also goes through this swap and gets both callbacks.
    if (!attached_->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
    CCIMEDelegate* old = attached_;
    // attached_ is null while didDetachWithIME runs, so the old delegate sees nothing attached
    // during its callback.
    attached_ = nullptr;
    old->didDetachWithIME();
    attached_ = delegate;
    delegate->didAttachWithIME();
    return true;
  }
  if (!delegate->canAttachWithIME()) return false;
  attached_ = delegate;
  delegate->didAttachWithIME();
  return true;
}

bool CCTextInputDispatcher::detachDelegateWithIME(CCIMEDelegate* delegate) {
  if (!delegate || delegate != attached_) return false;
  if (!delegate->canDetachWithIME()) return false;
  // Cleared before the callback, so the delegate already reads as detached inside
  // didDetachWithIME.
  attached_ = nullptr;
  delegate->didDetachWithIME();
  return true;
}

void CCTextInputDispatcher::dispatchInsertText(const char* text, int len) {
  if (!text || len <= 0 || !attached_) return;
  attached_->insertText(text, len);
}

void CCTextInputDispatcher::dispatchDeleteBackward() {
  if (attached_) attached_->deleteBackward();
}

void CCTextInputDispatcher::dispatchKeyboard(KeyboardCall call, CCKeyboardNotificationInfo& info) {
  // A delegate may leave (be destroyed) while others are told: walk a snapshot and skip the gone.
  std::vector<CCIMEDelegate*> snapshot = delegates_;
  for (CCIMEDelegate* delegate : snapshot) {
    if (hasDelegate(delegate)) (delegate->*call)(info);
  }
}

// The four keyboard events differ only in the CCIMEDelegate member passed to dispatchKeyboard.
void CCTextInputDispatcher::dispatchKeyboardWillShow(CCKeyboardNotificationInfo& info) {
  dispatchKeyboard(&CCIMEDelegate::keyboardWillShow, info);
}
void CCTextInputDispatcher::dispatchKeyboardDidShow(CCKeyboardNotificationInfo& info) {
  dispatchKeyboard(&CCIMEDelegate::keyboardDidShow, info);
}
void CCTextInputDispatcher::dispatchKeyboardWillHide(CCKeyboardNotificationInfo& info) {
  dispatchKeyboard(&CCIMEDelegate::keyboardWillHide, info);
}
void CCTextInputDispatcher::dispatchKeyboardDidHide(CCKeyboardNotificationInfo& info) {
  dispatchKeyboard(&CCIMEDelegate::keyboardDidHide, info);
}

}  // namespace canvas
