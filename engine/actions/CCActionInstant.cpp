// Instant actions.
#include "engine/actions/CCActionInstant.h"

namespace canvas {

CCObject* CCActionInstant::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCActionInstant* copy = copyObject<CCActionInstant>(copyTarget, local);
  CCFiniteTimeAction::copyWithTarget(copyTarget);
  return copy;
}

void CCActionInstant::update(float) {}
bool CCActionInstant::isDone() { return true; }
// dt is ignored: one step applies the final state through update(1).
void CCActionInstant::step(float) { update(1.0f); }

CCActionInstant* CCActionInstant::reverse() {
  // The reverse is a copy of the same class, so it does the same work.
  CCActionInstant* copied = static_cast<CCActionInstant*>(copy());
  copied->autorelease();
  return copied;
}

}  // namespace canvas
