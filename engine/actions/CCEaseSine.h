// Sine eases: quarter and half cosine waves.
#pragma once

#include "engine/actions/CCActionEase.h"

namespace canvas {

// Quarter-cosine ease-in. update passes 1 - cos(t*pi/2) to the wrapped interval action.
class CCEaseSineIn : public CCActionEase {
 public:
  static CCEaseSineIn* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

// Quarter-sine ease-out. Its reverse builds a CCEaseSineIn, and the reverse of that builds one of
// these again.
class CCEaseSineOut : public CCActionEase {
 public:
  static CCEaseSineOut* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

// Half-cosine ease, slow at both ends. Its reverse is the same class around the reversed inner
// action.
class CCEaseSineInOut : public CCActionEase {
 public:
  static CCEaseSineInOut* create(CCActionInterval* action);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

}  // namespace canvas
