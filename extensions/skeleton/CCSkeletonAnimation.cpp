// The animated skeleton node: its animation state, per-frame update and listener forwarding.
#include "extensions/skeleton/CCSkeletonAnimation.h"

#include "engine/base/CCLog.h"

namespace canvas::extension {

void rigAnimationStateCallback(RigAnimationState* state, int trackIndex, RigEventType type, RigEvent* event,
                               int loopCount) {
  // The node is found through the state's user object, which initialize sets to this node.
  static_cast<CCSkeletonAnimation*>(state->userObject)->onAnimationStateEvent(trackIndex, type, event, loopCount);
}

CCSkeletonAnimation* CCSkeletonAnimation::create(const char* skeletonFile, const char* atlasFile, float scale) {
  auto* node = new CCSkeletonAnimation(skeletonFile, atlasFile, scale);
  // The base constructor leaves skeleton null when a file cannot be read; such a node is released
  // at once rather than handed out.
  if (!node->skeleton) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

CCSkeletonAnimation::CCSkeletonAnimation(const char* skeletonFile, const char* atlasFile, float scale)
    : CCSkeleton(skeletonFile, atlasFile, scale) {
  // Runs after the base constructor has loaded the skeleton that the animation state is built on.
  initialize();
}

CCSkeletonAnimation::~CCSkeletonAnimation() {
  if (state) {
    // The data is reached through the state, so it is freed before the state is disposed.
    if (ownsAnimationStateData) rigAnimationStateDataDispose(state->data);
    rigAnimationStateDispose(state);
  }
}

void CCSkeletonAnimation::initialize() {
  listenerTarget = nullptr;
  listenerSelector = nullptr;
  // True because the state data created below belongs to this node.
  ownsAnimationStateData = true;
  if (!skeleton) return;  // nothing to animate; create answers null for such a node
  // The state is built on fresh state data made from the skeleton's data.
  state = rigAnimationStateCreate(rigAnimationStateDataCreate(skeleton->data));
  state->userObject = this;
  state->listener = rigAnimationStateCallback;
}

void CCSkeletonAnimation::update(float delta) {
  // The base update advances the skeleton's own clock; the state then advances by the same scaled
  // time, is applied to the pose, and the world transform is recomputed so draw sees this frame's
  // pose.
  CCSkeleton::update(delta);
  if (!state) return;
  float d = delta * timeScale;
  rigAnimationStateUpdate(state, d);
  rigAnimationStateApply(state, skeleton);
  rigSkeletonUpdateWorldTransform(skeleton);
}

void CCSkeletonAnimation::onAnimationStateEvent(int trackIndex, RigEventType type, RigEvent* event, int loopCount) {
  // The event is dropped unless both the target and the member function are set.
  if (listenerTarget && listenerSelector) (listenerTarget->*listenerSelector)(this, trackIndex, type, event, loopCount);
}

void CCSkeletonAnimation::setMix(const char* fromAnimation, const char* toAnimation, float duration) {
  if (state) rigAnimationStateDataSetMixByName(state->data, fromAnimation, toAnimation, duration);
}

void CCSkeletonAnimation::setAnimationListener(CCObject* target, CCSkeletonAnimationListener selector) {
  listenerTarget = target;
  listenerSelector = selector;
}

RigTrackEntry* CCSkeletonAnimation::setAnimation(int trackIndex, const char* name, bool loop) {
  // Without a state no animation is looked up, so the call logs and returns null just as for an
  // unknown name.
  RigAnimation* animation = state ? rigSkeletonDataFindAnimation(skeleton->data, name) : nullptr;
  if (!animation) {
    CCLog("Rig: Animation not found: %s", name ? name : "(null)");
    return nullptr;
  }
  return rigAnimationStateSetAnimation(state, trackIndex, animation, loop);
}

RigTrackEntry* CCSkeletonAnimation::addAnimation(int trackIndex, const char* name, bool loop, float delay) {
  RigAnimation* animation = state ? rigSkeletonDataFindAnimation(skeleton->data, name) : nullptr;
  if (!animation) {
    CCLog("Rig: Animation not found: %s", name ? name : "(null)");
    return nullptr;
  }
  return rigAnimationStateAddAnimation(state, trackIndex, animation, loop, delay);
}

}  // namespace canvas::extension
