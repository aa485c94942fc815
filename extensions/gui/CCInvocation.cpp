// Target-action entries of the GUI controls.
#include "extensions/gui/CCInvocation.h"

namespace canvas {
namespace extension {

// Takes no reference on the target. Only the pool's pending release, added by create, balances the
// reference that new gives.
CCInvocation::CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent)
    : action_(action), target_(target), controlEvent_(controlEvent) {}

CCInvocation* CCInvocation::create(CCObject* target, SEL_CCControlHandler action,
                                   CCControlEvent controlEvent) {
  // There is no init step that can fail, so unlike the nine-slice factories this never returns
  // null.
  CCInvocation* invocation = new CCInvocation(target, action, controlEvent);
  invocation->autorelease();
  return invocation;
}

SEL_CCControlHandler CCInvocation::getAction() { return action_; }
CCObject* CCInvocation::getTarget() { return target_; }
CCControlEvent CCInvocation::getControlEvent() { return controlEvent_; }

void CCInvocation::invoke(CCObject* sender) {
  // The member-pointer call uses target_'s dynamic type. cccontrol_selector casts a subclass
  // member to a CCObject member, so target_ must be an instance of that subclass.
  if (target_ && action_) (target_->*action_)(sender, controlEvent_);
}

}  // namespace extension
}  // namespace canvas
