// Fade to an opacity.
#include "engine/actions/CCFadeTo.h"

#include "engine/actions/ccOpacityByte.h"
#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNode.h"

namespace canvas {

// Both opacities stay 0 until initWithDuration sets the target and startWithTarget reads the
// start.
CCFadeTo::CCFadeTo() : toOpacity_(0), fromOpacity_(0) {}

CCFadeTo* CCFadeTo::create(float duration, uint8_t opacity) {
  CCFadeTo* action = new CCFadeTo();
  action->initWithDuration(duration, opacity);
  action->autorelease();
  return action;
}

// Only the end opacity is known here. The start is taken from the node when the action starts.
bool CCFadeTo::initWithDuration(float duration, uint8_t opacity) {
  CCActionInterval::initWithDuration(duration);
  toOpacity_ = opacity;
  return true;
}

CCObject* CCFadeTo::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCFadeTo* copy = copyObject<CCFadeTo>(copyTarget, local);
  CCActionInterval::copyWithTarget(copyTarget);
  // Re-initialising gives the copy the same duration and end opacity. Its fromOpacity_ is read
  // again when the copy starts.
  copy->initWithDuration(duration_, toOpacity_);
  return copy;
}

void CCFadeTo::startWithTarget(CCNode* node) {
  CCActionInterval::startWithTarget(node);
  // For a node without the protocol, fromOpacity_ keeps its old value; update skips such nodes
  // anyway.
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node)) fromOpacity_ = rgba->getOpacity();
}

void CCFadeTo::update(float t) {
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(target_)) {
    // The difference is computed in int because it can be negative. From 200 to 50 it is -150, so
    // at t=0.5 the value is 200 - 75 = 125.
    int difference = static_cast<int>(toOpacity_) - static_cast<int>(fromOpacity_);
    rgba->setOpacity(ccOpacityByte(static_cast<float>(fromOpacity_) + static_cast<float>(difference) * t));
  }
}

}  // namespace canvas
