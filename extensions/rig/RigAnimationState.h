// The animation state: plays animations on tracks over time, cross-fades between them with mix
// durations from the state data, queues entries, and reports start, end, complete and events.
#pragma once

#include "extensions/rig/RigAnimation.h"

struct RigSkeletonData;
struct RigAnimationState;

enum RigEventType : int {
  RIG_ANIMATION_START = 0,
  RIG_ANIMATION_END = 1,
  RIG_ANIMATION_COMPLETE = 2,
  RIG_ANIMATION_EVENT = 3,
};

using RigAnimationStateListener = void (*)(RigAnimationState* state, int trackIndex, RigEventType type,
                                           RigEvent* event, int loopCount);

struct RigMixToEntry {
  RigAnimation* animation;
  float duration;
  RigMixToEntry* next;
};

struct RigMixFromEntry {
  RigAnimation* animation;
  RigMixToEntry* toEntries;  // newest first
  RigMixFromEntry* next;
};

struct RigAnimationStateData {
  RigSkeletonData* skeletonData;  // not owned
  float defaultMix;
  RigMixFromEntry* entries;  // newest first
};

struct RigTrackEntry {
  RigTrackEntry* next;      // queued after this one (owned)
  RigTrackEntry* previous;  // fading out while this one fades in (owned), or null
  RigAnimation* animation;  // not owned
  int loop;
  float delay;
  float time, lastTime, endTime, timeScale;
  RigAnimationStateListener listener;
  float mixTime, mixDuration;
};

struct RigAnimationState {
  RigAnimationStateData* data;  // not owned
  float timeScale;
  RigAnimationStateListener listener;
  void* userObject;
  int trackCount;
  RigTrackEntry** tracks;  // the current entry of each track, or null (owned)
  RigEvent** events;       // RIG_MAX_FIRED_EVENTS entries, filled during one apply (owned)
};

RigAnimationStateData* rigAnimationStateDataCreate(RigSkeletonData* skeletonData);
void rigAnimationStateDataDispose(RigAnimationStateData* self);
void rigAnimationStateDataSetMix(RigAnimationStateData* self, RigAnimation* from, RigAnimation* to, float duration);
// Nothing happens when either name matches no animation.
void rigAnimationStateDataSetMixByName(RigAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration);
float rigAnimationStateDataGetMix(const RigAnimationStateData* self, const RigAnimation* from,
                                  const RigAnimation* to);

RigTrackEntry* rigTrackEntryCreate();
void rigTrackEntryDispose(RigTrackEntry* entry);
// The entry and every entry queued after it.
void rigTrackEntryDisposeAll(RigTrackEntry* entry);

RigAnimationState* rigAnimationStateCreate(RigAnimationStateData* data);
void rigAnimationStateDispose(RigAnimationState* self);

void rigAnimationStateUpdate(RigAnimationState* self, float delta);
void rigAnimationStateApply(RigAnimationState* self, RigSkeleton* skeleton);

void rigAnimationStateClearTrack(RigAnimationState* self, int trackIndex);
RigTrackEntry* rigAnimationStateSetAnimation(RigAnimationState* self, int trackIndex, RigAnimation* animation,
                                             int loop);
// delay <= 0 starts the entry when the preceding one ends, early by their mix duration.
RigTrackEntry* rigAnimationStateAddAnimation(RigAnimationState* self, int trackIndex, RigAnimation* animation,
                                             int loop, float delay);
// Null when the track does not exist.
RigTrackEntry* rigAnimationStateGetCurrent(const RigAnimationState* self, int trackIndex);
