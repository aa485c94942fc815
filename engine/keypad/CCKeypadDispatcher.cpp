// Keypad delegate registration.
#include "engine/keypad/CCKeypadDispatcher.h"

#include "engine/keypad/CCKeypadHandler.h"

namespace canvas {

CCKeypadDispatcher::CCKeypadDispatcher()
    : delegates(new CCArray()), handlersToAdd(ccPointerArrayNew(8)), handlersToRemove(ccPointerArrayNew(8)) {}

CCKeypadDispatcher::~CCKeypadDispatcher() {
  delegates->release();
  ccPointerArrayFree(handlersToAdd);
  ccPointerArrayFree(handlersToRemove);
}

// While locked, requests are queued and flagged instead of changing delegates; no duplicate check
// is made, so adding twice yields two handlers.
void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
  if (!delegate) return;
  if (!locked) {
    forceAddDelegate(delegate);
  } else {
    ccPointerArrayAppendWithResize(handlersToAdd, delegate);
    toAdd = true;
  }
}

// Removal is queued the same way while locked.
void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
  if (!delegate) return;
  if (!locked) {
    forceRemoveDelegate(delegate);
  } else {
    ccPointerArrayAppendWithResize(handlersToRemove, delegate);
    toRemove = true;
  }
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* delegate) {
  // If no handler is made, the delegate is silently not registered.
  if (CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(delegate))
    delegates->addObject(handler);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* delegate) {
  // Removes only the first handler matching the delegate and returns at once, so iteration never
  // continues over the changed array.
  for (CCObject* object : *delegates) {
    CCKeypadHandler* handler = static_cast<CCKeypadHandler*>(object);
    if (handler && handler->getDelegate() == delegate) {
      delegates->removeObject(handler);
      return;
    }
  }
}

}  // namespace canvas
