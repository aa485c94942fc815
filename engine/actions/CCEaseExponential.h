// Exponential eases: powers of two, reaching 0.999 rather than 1 on the way in.
#pragma once

#include "engine/actions/CCActionEase.h"

namespace canvas {

// The ease-in variant of the exponential eases. create takes the interval action to be eased, and
// update supplies the eased progress. reverse returns a CCActionEase, as the other eases do.
class CCEaseExponentialIn : public CCActionEase {
 public:
  static CCEaseExponentialIn* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

// The ease-out counterpart. It has the same factory, copy, update and reverse overrides as the in
// variant.
class CCEaseExponentialOut : public CCActionEase {
 public:
  static CCEaseExponentialOut* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

// The combined in-out variant. Its create likewise takes the interval action whose progress it
// reshapes.
class CCEaseExponentialInOut : public CCActionEase {
 public:
  static CCEaseExponentialInOut* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

}  // namespace canvas
