// Runs a finite-time action a fixed number of times in a row; the inner action is restarted at
// each repetition boundary and its progress stays continuous across it.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCRepeat : public CCActionInterval {
 public:
  CCRepeat();
  ~CCRepeat() override;

  // The action must not be null; it is retained.
  static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
  bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  bool isDone() override;
  void startWithTarget(CCNode* node) override;
  void stop() override;
  // Needs an inner action that has a reverse.
  CCRepeat* reverse() override;

 protected:
  unsigned int times_;
  unsigned int total_;  // repetitions completed
  float nextDt_;        // the progress at which the current repetition ends
  bool innerIsInstant_;
  CCFiniteTimeAction* innerAction_;  // retained
};

}  // namespace canvas
