// Fades a node out from opaque to transparent (nodes with the colour protocol only).
#include "engine/actions/CCFadeOut.h"

#include "engine/actions/CCFadeIn.h"
#include "engine/actions/ccOpacityByte.h"
#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

// Only a duration is needed. Every run begins at full opacity, whatever the node shows at the
// start.
CCFadeOut* CCFadeOut::create(float duration) {
  CCFadeOut* action = new CCFadeOut();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

CCObject* CCFadeOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCFadeOut* copy = copyObject<CCFadeOut>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  return copy;
}

// The value is (1-t)*255: 255 at t=0, 127.5 before conversion at 0.5, and 0 at 1. Targets lacking
// the protocol are ignored.
void CCFadeOut::update(float t) {
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(target_))
    rgba->setOpacity(ccOpacityByte((1.0f - t) * 255.0f));
}

// The reverse is a CCFadeIn of the same duration.
CCActionInterval* CCFadeOut::reverse() { return CCFadeIn::create(duration_); }

}  // namespace canvas
