// A standard touch handler.
#include "engine/touch/CCStandardTouchHandler.h"

namespace canvas {

// On failure the new handler's only reference is dropped; on success it goes to the autorelease
// pool, so the caller must retain it.
CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority) {
  CCStandardTouchHandler* handler = new CCStandardTouchHandler();
  if (!handler->initWithDelegate(delegate, priority)) {
    handler->release();
    return nullptr;
  }
  handler->autorelease();
  return handler;
}

}  // namespace canvas
