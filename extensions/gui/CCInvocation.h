// One entry of a control's target-action table: a target (not retained), one of its member
// functions and the single event bit the entry was added for.
#pragma once

#include "engine/base/CCObject.h"
#include "extensions/gui/CCControlTypes.h"

namespace canvas {
namespace extension {

class CCInvocation : public CCObject {
 public:
  CCInvocation(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);

  // A new autoreleased invocation.
  static CCInvocation* create(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);

  virtual SEL_CCControlHandler getAction();
  virtual CCObject* getTarget();
  virtual CCControlEvent getControlEvent();

  // Calls the action on the target with the sender and the stored event; does nothing when the
  // target or the action is null.
  void invoke(CCObject* sender);

 private:
  SEL_CCControlHandler action_;
  CCObject* target_;  // not retained
  CCControlEvent controlEvent_;
};

}  // namespace extension
}  // namespace canvas
