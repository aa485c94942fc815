// The interface of engine objects that take keyboard text or react to the on-screen keyboard
// (the edit box), and the keyboard record they receive. A delegate is registered with the
// text-input dispatcher for its whole life.
#pragma once

#include "engine/base/CCGeometry.h"

namespace canvas {

// The keyboard's frame before and after a change, in design points, and the animation time.
struct CCKeyboardNotificationInfo {
  CCRectangle begin;
  CCRectangle end;
  float duration = 0;
};

class CCIMEDelegate {
 public:
  // Registers the new delegate with the dispatcher.
  CCIMEDelegate();
  // Unregisters from the dispatcher; an attached delegate leaves nothing attached.
  virtual ~CCIMEDelegate();
  CCIMEDelegate(const CCIMEDelegate&) = delete;
  CCIMEDelegate& operator=(const CCIMEDelegate&) = delete;

  // Ask the dispatcher to make this delegate the one that receives typed text (or to stop).
  virtual bool attachWithIME();
  virtual bool detachWithIME();

  virtual bool canAttachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return false; }
  virtual void didDetachWithIME() {}
  // UTF-8 bytes of the typed text.
  virtual void insertText(const char* text, int len) {
    (void)text;
    (void)len;
  }
  virtual void deleteBackward() {}
  virtual const char* getContentText() { return nullptr; }

  virtual void keyboardWillShow(CCKeyboardNotificationInfo& info) { (void)info; }
  virtual void keyboardDidShow(CCKeyboardNotificationInfo& info) { (void)info; }
  virtual void keyboardWillHide(CCKeyboardNotificationInfo& info) { (void)info; }
  virtual void keyboardDidHide(CCKeyboardNotificationInfo& info) { (void)info; }
};

}  // namespace canvas
