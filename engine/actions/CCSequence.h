// Runs two finite-time actions one after the other; longer chains are nested pairs, built from
// the left: (a1, a2, a3, a4) becomes ((a1, a2), a3), a4.
#pragma once

#include "engine/actions/CCActionInterval.h"

namespace canvas {

class CCSequence : public CCActionInterval {
 public:
  CCSequence();
  ~CCSequence() override;

  // A null-terminated list; null when first is null. One action is paired with an ExtraAction.
  static CCSequence* create(CCFiniteTimeAction* first, ...);
  // Both actions must not be null; both are retained.
  static CCSequence* createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
  bool initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  void startWithTarget(CCNode* node) override;
  void stop() override;
  // Needs both inner actions to have a reverse.
  CCSequence* reverse() override;

 protected:
  CCFiniteTimeAction* actions_[2];  // retained
  float split_;                     // the first action's share of the duration, set at start
  int last_;                        // index of the action updated last; -1 before any
};

}  // namespace canvas
