// The call-function-with-node action.
#include "engine/actions/CCCallFuncN.h"

#include "engine/nodes/CCNode.h"
#include "engine/script/CCScriptEngineManager.h"

namespace canvas {

CCCallFuncN* CCCallFuncN::create(CCObject* selectorTarget, CCCallFuncNSelector callback) {
  CCCallFuncN* action = new CCCallFuncN();
  action->initWithTarget(selectorTarget, callback);
  action->autorelease();
  return action;
}

bool CCCallFuncN::initWithTarget(CCObject* selectorTarget, CCCallFuncNSelector callback) {
  CCCallFunc::initWithTarget(selectorTarget);
  callFuncN_ = callback;
  return true;
}

CCObject* CCCallFuncN::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCCallFuncN* copy = copyObject<CCCallFuncN>(copyTarget, local);
  CCCallFunc::copyWithTarget(copyTarget);
  // initWithTarget is called again with the same object, so its retain and release leave the count
  // unchanged.
  copy->initWithTarget(selectorTarget_, callFuncN_);
  return copy;
}

// Only the node callback runs here; the parent's callFunc_ is not called.
void CCCallFuncN::execute() {
  if (callFuncN_) {
    CCObject* object = selectorTarget_;
    CCCallFuncNSelector callback = callFuncN_;
    (object->*callback)(target_);
  }
  if (scriptHandler_) {
    if (CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
      engine->executeCallFuncActionEvent(this, target_);
    }
  }
}

int64_t CCCallFuncN::getClassTypeInfo() {
  // The static is set on the first call only; every later call returns the same id.
  static const int64_t id = TypeInfo::hashTypeName("N6canvas10CCCallFuncE");
  return id;
}

}  // namespace canvas
