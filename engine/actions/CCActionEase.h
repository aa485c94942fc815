// Ease actions wrap one interval action, run the interval timing themselves with the inner
// action's duration and hand the inner action a reshaped progress. This file holds the plain
// ease and the rate-driven eases (power curves).
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCActionEase : public CCActionInterval {
 public:
  CCActionEase();
  ~CCActionEase() override;

  // The action must not be null; it is retained. Null only when initWithAction fails.
  static CCActionEase* create(CCActionInterval* action);
  bool initWithAction(CCActionInterval* action);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  void startWithTarget(CCNode* node) override;
  void stop() override;
  // Needs an inner action that has a reverse (so do the reverses of every ease).
  CCActionEase* reverse() override;
  virtual CCActionInterval* getInnerAction() { return innerAction_; }

 protected:
  CCActionInterval* innerAction_;  // retained
};

class CCEaseRateAction : public CCActionEase {
 public:
  CCEaseRateAction() : rate_(0.0f) {}

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;

  float getRate() const { return rate_; }
  void setRate(float rate) { rate_ = rate; }

 protected:
  float rate_;
};

// t^rate.
class CCEaseIn : public CCEaseRateAction {
 public:
  static CCEaseIn* create(CCActionInterval* action, float rate);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCEaseIn* reverse() override;
};

// t^(1/rate); a rate of 0 is a caller error.
class CCEaseOut : public CCEaseRateAction {
 public:
  static CCEaseOut* create(CCActionInterval* action, float rate);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCEaseOut* reverse() override;
};

// The power curve in, then mirrored out; passes 0.5 at half time.
class CCEaseInOut : public CCEaseRateAction {
 public:
  static CCEaseInOut* create(CCActionInterval* action, float rate);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCEaseInOut* reverse() override;
};

}  // namespace canvas
