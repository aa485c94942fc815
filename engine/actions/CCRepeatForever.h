// Restarts an interval action whenever it finishes, carrying the time past its end into the
// next pass. Never done; stopping it leaves the inner action as it is.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCRepeatForever : public CCActionInterval {
 public:
  CCRepeatForever();
  ~CCRepeatForever() override;

  // The action must not be null; it is retained.
  static CCRepeatForever* create(CCActionInterval* action);
  bool initWithAction(CCActionInterval* action);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  bool isDone() override;
  void startWithTarget(CCNode* node) override;
  void step(float dt) override;
  // Needs an inner action that has a reverse.
  CCRepeatForever* reverse() override;

  CCActionInterval* getInnerAction() { return innerAction_; }

 protected:
  CCActionInterval* innerAction_;  // retained
};

}  // namespace canvas
