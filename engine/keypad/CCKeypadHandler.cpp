// Keypad handler: retains its delegate's object side.
#include "engine/keypad/CCKeypadHandler.h"

namespace canvas {

// Delegates without a CCObject side were never retained by the handler, so only those with one are
// released here.
CCKeypadHandler::~CCKeypadHandler() {
  if (CCObject* object = dynamic_cast<CCObject*>(delegate)) object->release();
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate) {
  CCKeypadHandler* handler = new CCKeypadHandler();
  if (!handler->initWithDelegate(delegate)) {
    delete handler;
    return nullptr;
  }
  handler->autorelease();
  return handler;
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* newDelegate) {
  // Retaining the new delegate before releasing the old one keeps a delegate passed in again from
  // reaching zero references in between.
  if (CCObject* object = dynamic_cast<CCObject*>(newDelegate)) object->retain();
  if (CCObject* old = dynamic_cast<CCObject*>(delegate)) old->release();
  delegate = newDelegate;
  return true;
}

}  // namespace canvas
