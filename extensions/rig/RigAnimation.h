// Animations of the skeletal-animation runtime: a named list of timelines with a duration.
#pragma once

#include "extensions/rig/RigTimeline.h"

struct RigAnimation {
  const char* name;
  float duration;  // seconds
  int timelineCount;
  RigTimeline** timelines;  // owned; room for the capacity given at creation
};

RigAnimation* rigAnimationCreate(const char* name, int timelineCapacity);
void rigAnimationDispose(RigAnimation* self);

// Poses the skeleton at time; with loop set both times wrap around the duration.
// firedEvents, when not null, must hold RIG_MAX_FIRED_EVENTS entries.
void rigAnimationApply(const RigAnimation* self, RigSkeleton* skeleton, float lastTime, float time, int loop,
                       RigEvent** firedEvents, int* eventCount);
// The same, blended into the current pose by alpha.
void rigAnimationMix(const RigAnimation* self, RigSkeleton* skeleton, float lastTime, float time, int loop,
                     RigEvent** firedEvents, int* eventCount, float alpha);
