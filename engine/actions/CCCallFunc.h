// Calls a member function of a game object when it runs: how scenes learn that an animation
// (usually a sequence) has reached a point. The object is retained while the action exists.
#pragma once

#include <cstdint>

#include "engine/actions/CCActionInstant.h"

namespace canvas {

class CCNode;

// A member function of a CCObject subclass taking nothing.
typedef void (CCObject::*CCCallFuncSelector)();
// A member function of a CCObject subclass taking the node that runs the action.
typedef void (CCObject::*CCCallFuncNSelector)(CCNode*);

#define callfunc_selector(_SELECTOR) static_cast<canvas::CCCallFuncSelector>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<canvas::CCCallFuncNSelector>(&_SELECTOR)

class CCCallFunc : public CCActionInstant {
 public:
  CCCallFunc();
  ~CCCallFunc() override;

  // A null callback makes an action that does nothing.
  static CCCallFunc* create(CCObject* selectorTarget, CCCallFuncSelector callback);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  // Retains the new selector target and releases the previous one. True.
  virtual bool initWithTarget(CCObject* selectorTarget);
  // Runs the callback on the selector target.
  virtual void execute();

 protected:
  CCObject* selectorTarget_;     // retained
  int32_t scriptHandler_;        // 0: none; no creator here sets one
  CCCallFuncSelector callFunc_;  // null: no callback (always null in a CCCallFuncN)
};

}  // namespace canvas
