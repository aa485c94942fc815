// Fades a node in from transparent to opaque (nodes with the colour protocol only).
#include "engine/actions/CCFadeIn.h"

#include "engine/actions/CCFadeOut.h"
#include "engine/actions/ccOpacityByte.h"
#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

// Only a duration is needed. The node's current opacity is never read, so every run starts from 0.
CCFadeIn* CCFadeIn::create(float duration) {
  CCFadeIn* action = new CCFadeIn();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

CCObject* CCFadeIn::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCFadeIn* copy = copyObject<CCFadeIn>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  return copy;
}

// Nodes without CCRGBAProtocol are skipped on every tick. The value is t*255, e.g. 127.5 before
// byte conversion at t=0.5.
void CCFadeIn::update(float t) {
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(target_))
    rgba->setOpacity(ccOpacityByte(t * 255.0f));
}

// The reverse is a CCFadeOut of the same duration.
CCActionInterval* CCFadeIn::reverse() { return CCFadeOut::create(duration_); }

}  // namespace canvas
