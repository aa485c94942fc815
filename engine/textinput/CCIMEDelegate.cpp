// Registration of text-input delegates for their whole life.
#include "engine/textinput/CCIMEDelegate.h"

#include "engine/textinput/CCTextInputDispatcher.h"

namespace canvas {

// addDelegate only stores the pointer and calls no virtual method on the object still under
// construction.
CCIMEDelegate::CCIMEDelegate() { CCTextInputDispatcher::sharedDispatcher()->addDelegate(this); }

// Removal sends no didDetachWithIME, even if this delegate was attached.
CCIMEDelegate::~CCIMEDelegate() { CCTextInputDispatcher::sharedDispatcher()->removeDelegate(this); }

bool CCIMEDelegate::attachWithIME() {
  return CCTextInputDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME() {
  return CCTextInputDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

}  // namespace canvas
