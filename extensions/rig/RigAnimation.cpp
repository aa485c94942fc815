// Animations: timeline lists applied or mixed onto a skeleton.
#include "extensions/rig/RigAnimation.h"

#include <cmath>

#include "extensions/rig/RigExtension.h"

RigAnimation* rigAnimationCreate(const char* name, int timelineCapacity) {
  auto* self = static_cast<RigAnimation*>(rigCalloc(1, sizeof(RigAnimation)));
  self->name = rigCopyString(name);
  // A negative capacity gives zero timeline slots rather than a negative count.
  self->timelineCount = timelineCapacity < 0 ? 0 : timelineCapacity;
  self->timelines = static_cast<RigTimeline**>(rigCalloc(self->timelineCount, sizeof(RigTimeline*)));
  return self;
}

void rigAnimationDispose(RigAnimation* self) {
  if (!self) return;
  // Every slot, filled or not, is handed to rigTimelineDispose before the array, the name and the
  // record are freed.
  for (int i = 0; i < self->timelineCount; ++i) rigTimelineDispose(self->timelines[i]);
  rigFree(self->timelines);
  rigFree(const_cast<char*>(self->name));
  rigFree(self);
}

void rigAnimationApply(const RigAnimation* self, RigSkeleton* skeleton, float lastTime, float time, int loop,
                       RigEvent** firedEvents, int* eventCount) {
  // Applying is mixing at full weight (alpha 1).
  rigAnimationMix(self, skeleton, lastTime, time, loop, firedEvents, eventCount, 1);
}

void rigAnimationMix(const RigAnimation* self, RigSkeleton* skeleton, float lastTime, float time, int loop,
                     RigEvent** firedEvents, int* eventCount, float alpha) {
  if (!self) return;
  // With looping and a nonzero duration, both times wrap into one cycle: duration 2, time 5.5
  // becomes 1.5, lastTime 4.5 becomes 0.5. A zero duration skips the wrap and avoids fmod by zero.
  if (loop && self->duration != 0) {
    time = std::fmod(time, self->duration);
    lastTime = std::fmod(lastTime, self->duration);
  }
  for (int i = 0; i < self->timelineCount; ++i) {
    // Timelines run in slot order and null slots are skipped.
    if (self->timelines[i])
      rigTimelineApply(self->timelines[i], skeleton, lastTime, time, firedEvents, eventCount, alpha);
  }
}
