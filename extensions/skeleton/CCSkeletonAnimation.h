// CCSkeletonAnimation: a skeleton node with an animation state that it advances every frame,
// forwarding the state's start, end, complete and keyed events to a listener object.
#pragma once

#include "extensions/skeleton/CCSkeleton.h"

namespace canvas::extension {

class CCSkeletonAnimation;

// The listener's member function: (node, trackIndex, type, event or null, loopCount).
using CCSkeletonAnimationListener = void (CCObject::*)(CCSkeletonAnimation* node, int trackIndex, RigEventType type,
                                                       RigEvent* event, int loopCount);

class CCSkeletonAnimation : public CCSkeleton {
 public:
  // An autoreleased node, or null when the atlas or the skeleton file cannot be read.
  static CCSkeletonAnimation* create(const char* skeletonFile, const char* atlasFile, float scale);

  CCSkeletonAnimation(const char* skeletonFile, const char* atlasFile, float scale);
  ~CCSkeletonAnimation() override;

  void update(float delta) override;
  virtual void onAnimationStateEvent(int trackIndex, RigEventType type, RigEvent* event, int loopCount);

  // Nothing happens when either name matches no animation.
  void setMix(const char* fromAnimation, const char* toAnimation, float duration);
  // The target is not retained; a null target stops forwarding.
  void setAnimationListener(CCObject* target, CCSkeletonAnimationListener selector);
  // Null (logged, track unchanged) when no animation has that name.
  RigTrackEntry* setAnimation(int trackIndex, const char* name, bool loop);
  RigTrackEntry* addAnimation(int trackIndex, const char* name, bool loop, float delay = 0);

  RigAnimationState* state = nullptr;  // owned
  CCObject* listenerTarget = nullptr;  // not retained
  CCSkeletonAnimationListener listenerSelector = nullptr;
  bool ownsAnimationStateData = true;

 private:
  void initialize();
};

// The state listener every node installs: hands the call to the node kept as the state's user object.
void rigAnimationStateCallback(RigAnimationState* state, int trackIndex, RigEventType type, RigEvent* event,
                               int loopCount);

}  // namespace canvas::extension
