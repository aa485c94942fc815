// Runs an interval action faster or slower: every step hands the inner action dt times the
// speed factor, which is read afresh at each step.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCSpeed : public CCAction {
 public:
  CCSpeed();
  ~CCSpeed() override;

  // The action must not be null; it is retained.
  static CCSpeed* create(CCActionInterval* action, float speed);
  bool initWithAction(CCActionInterval* action, float speed);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  bool isDone() override;
  void startWithTarget(CCNode* node) override;
  void stop() override;
  void step(float dt) override;
  // Needs an inner action that has a reverse.
  virtual CCSpeed* reverse();

  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  CCActionInterval* getInnerAction() { return innerAction_; }

 protected:
  float speed_;
  CCActionInterval* innerAction_;  // retained
};

}  // namespace canvas
