// Notification observers.
#include "engine/support/CCNotificationObserver.h"

namespace canvas {

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                               CCObject* object)
    : target(target), selector(selector), name(name ? name : ""), object(object) {}

// Nothing happens for a null target or selector. A null posted object falls back to the object
// given at registration.
void CCNotificationObserver::performSelector(CCObject* posted) {
  if (target && selector) (target->*selector)(posted ? posted : object);
}

}  // namespace canvas
