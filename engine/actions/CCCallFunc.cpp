// The call-function action.
#include "engine/actions/CCCallFunc.h"

#include "engine/script/CCScriptEngineManager.h"

namespace canvas {

CCCallFunc::CCCallFunc() : selectorTarget_(nullptr), scriptHandler_(0), callFunc_(nullptr) {}

CCCallFunc::~CCCallFunc() {
  if (scriptHandler_) {
    if (CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
      engine->removeScriptHandler(scriptHandler_);
    }
  }
  if (selectorTarget_) selectorTarget_->release();
}

CCCallFunc* CCCallFunc::create(CCObject* selectorTarget, CCCallFuncSelector callback) {
  CCCallFunc* action = new CCCallFunc();
  if (!action->initWithTarget(selectorTarget)) {
    delete action;
    return nullptr;
  }
  action->callFunc_ = callback;
  action->autorelease();
  return action;
}

bool CCCallFunc::initWithTarget(CCObject* selectorTarget) {
  if (selectorTarget) selectorTarget->retain();
  if (selectorTarget_) selectorTarget_->release();
  selectorTarget_ = selectorTarget;
  return true;
}

CCObject* CCCallFunc::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCCallFunc* copy = copyObject<CCCallFunc>(copyTarget, local);
  CCActionInstant::copyWithTarget(copyTarget);
  copy->initWithTarget(selectorTarget_);
  copy->callFunc_ = callFunc_;
  // A script handler id would need a fresh id from a script engine; none is ever installed and
  // no creator sets one, so the copy keeps none rather than sharing (and later removing) it.
  return copy;
}

void CCCallFunc::update(float) { execute(); }

void CCCallFunc::execute() {
  if (callFunc_) (selectorTarget_->*callFunc_)();
  if (scriptHandler_) {
    if (CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
      engine->executeCallFuncActionEvent(this, nullptr);
    }
  }
}

}  // namespace canvas
