// Keeps the layers that want the back and menu keys. Changes made while the list is locked are
// queued in two plain pointer lists (nothing locks it in this system). Created by the director.
#pragma once

#include "engine/base/CCArray.h"
#include "engine/base/CCObject.h"
#include "engine/base/ccPointerArray.h"
#include "engine/keypad/CCKeypadDelegate.h"

namespace canvas {

class CCKeypadDispatcher : public CCObject {
 public:
  CCKeypadDispatcher();
  ~CCKeypadDispatcher() override;

  // Null is ignored.
  void addDelegate(CCKeypadDelegate* delegate);
  void removeDelegate(CCKeypadDelegate* delegate);
  // Appends a new handler; a delegate added twice gets two handlers.
  void forceAddDelegate(CCKeypadDelegate* delegate);
  // Removes the first handler of this delegate, if any.
  void forceRemoveDelegate(CCKeypadDelegate* delegate);

  // The handlers in registration order (read-only view for callers).
  CCArray* getDelegates() const { return delegates; }

 private:
  CCArray* delegates;  // retained; CCKeypadHandler elements
  bool locked = false;
  bool toAdd = false;
  bool toRemove = false;
  ccPointerArray* handlersToAdd;     // delegates, not retained
  ccPointerArray* handlersToRemove;  // delegates, not retained
};

}  // namespace canvas
