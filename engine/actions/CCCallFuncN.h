// The call-function action whose callback receives the node running the action.
#pragma once

#include "engine/actions/CCCallFunc.h"
#include "engine/base/TypeInfo.h"

namespace canvas {

class CCCallFuncN : public CCCallFunc, public TypeInfo {
 public:
  // A null callback makes an action that does nothing.
  static CCCallFuncN* create(CCObject* selectorTarget, CCCallFuncNSelector callback);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void execute() override;
  // Computed once from the type-name text "N6canvas10CCCallFuncE".
  int64_t getClassTypeInfo() override;
  using CCCallFunc::initWithTarget;
  // Stores the selector target (retained) and the callback. True.
  virtual bool initWithTarget(CCObject* selectorTarget, CCCallFuncNSelector callback);

 protected:
  CCCallFuncNSelector callFuncN_ = nullptr;  // null: no callback
};

}  // namespace canvas
