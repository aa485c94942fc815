// Animation state: tracks of entries, cross-fades, queues and listener calls.
#include "extensions/rig/RigAnimationState.h"

#include <cmath>

#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigSkeletonData.h"

namespace {

// Calls the entry's own listener first, then the state's listener; either may be null and is then
// skipped.
void notify(RigAnimationState* state, int trackIndex, const RigTrackEntry* entry, RigEventType type,
            RigEvent* event, int loopCount) {
  if (entry->listener) entry->listener(state, trackIndex, type, event, loopCount);
  if (state->listener) state->listener(state, trackIndex, type, event, loopCount);
}

// Returns the track's entry when the track exists, and that entry may be null. Otherwise it grows
// the array to index + 1 slots, copies the old pointers, leaves the new slots null from the
// zero-filled allocation, and returns null. For example, with 2 tracks and index 4, tracks 2 to 4
// are added and are null.
RigTrackEntry* expandToIndex(RigAnimationState* self, int index) {
  if (index < self->trackCount) return self->tracks[index];
  auto* tracks = static_cast<RigTrackEntry**>(rigCalloc(index + 1, sizeof(RigTrackEntry*)));
  for (int i = 0; i < self->trackCount; ++i) tracks[i] = self->tracks[i];
  rigFree(self->tracks);
  self->tracks = tracks;
  self->trackCount = index + 1;
  return nullptr;
}

// Makes entry the current one of track index. The old current entry gets an end notification; when
// the mix duration for the pair is positive it is kept as entry's previous to fade out, otherwise
// it is released.
void setCurrent(RigAnimationState* self, int index, RigTrackEntry* entry) {
  RigTrackEntry* current = expandToIndex(self, index);
  if (current) {
    // Only one entry fades out at a time, so an older fading entry is dropped before the current
    // one takes its place.
    if (current->previous) {
      rigTrackEntryDispose(current->previous);
      current->previous = nullptr;
    }
    notify(self, index, current, RIG_ANIMATION_END, nullptr, 0);
    entry->mixDuration = rigAnimationStateDataGetMix(self->data, current->animation, entry->animation);
    if (entry->mixDuration > 0) {
      entry->mixTime = 0;
      entry->previous = current;
    } else {
      rigTrackEntryDispose(current);
    }
  }
  // The slot exists here because expandToIndex grew the array when needed.
  self->tracks[index] = entry;
  notify(self, index, entry, RIG_ANIMATION_START, nullptr, 0);
}

RigTrackEntry* newEntry(RigAnimation* animation, int loop) {
  RigTrackEntry* entry = rigTrackEntryCreate();
  entry->animation = animation;
  entry->loop = loop;
  // A null animation gives an end time of 0, which keeps completion notifications off in update.
  entry->endTime = animation ? animation->duration : 0;
  return entry;
}

// Whole loops completed at time, kept within int.
int loopCount(float time, float endTime) {
  // Example: time 5.3 and endTime 2 give trunc(2.65) = 2 loops.
  double count = std::trunc(static_cast<double>(time) / endTime);
  // Negative results and NaN both fail this test and count as 0.
  if (!(count >= 0)) return 0;
  return count > 2147483647.0 ? 2147483647 : static_cast<int>(count);
}

}  // namespace

RigAnimationStateData* rigAnimationStateDataCreate(RigSkeletonData* skeletonData) {
  auto* self = static_cast<RigAnimationStateData*>(rigCalloc(1, sizeof(RigAnimationStateData)));
  self->skeletonData = skeletonData;
  return self;
}

void rigAnimationStateDataDispose(RigAnimationStateData* self) {
  if (!self) return;
  RigMixFromEntry* from = self->entries;
  // Each from-entry owns its chain of to-entries, so the inner chain is released before the
  // from-entry itself.
  while (from) {
    RigMixToEntry* to = from->toEntries;
    while (to) {
      RigMixToEntry* nextTo = to->next;
      rigFree(to);
      to = nextTo;
    }
    RigMixFromEntry* nextFrom = from->next;
    rigFree(from);
    from = nextFrom;
  }
  rigFree(self);
}

void rigAnimationStateDataSetMix(RigAnimationStateData* self, RigAnimation* from, RigAnimation* to, float duration) {
  // Finds the from-entry for this animation, adding a new one at the head when absent. A to-entry
  // already present for to only has its duration replaced, so each pair is stored once.
  RigMixFromEntry* fromEntry = self->entries;
  while (fromEntry && fromEntry->animation != from) fromEntry = fromEntry->next;
  if (!fromEntry) {
    fromEntry = static_cast<RigMixFromEntry*>(rigCalloc(1, sizeof(RigMixFromEntry)));
    fromEntry->animation = from;
    fromEntry->next = self->entries;
    self->entries = fromEntry;
  }
  for (RigMixToEntry* toEntry = fromEntry->toEntries; toEntry; toEntry = toEntry->next) {
    if (toEntry->animation == to) {
      toEntry->duration = duration;
      return;
    }
  }
  auto* toEntry = static_cast<RigMixToEntry*>(rigCalloc(1, sizeof(RigMixToEntry)));
  toEntry->animation = to;
  toEntry->duration = duration;
  toEntry->next = fromEntry->toEntries;
  fromEntry->toEntries = toEntry;
}

void rigAnimationStateDataSetMixByName(RigAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration) {
  RigAnimation* from = rigSkeletonDataFindAnimation(self->skeletonData, fromName);
  if (!from) return;
  RigAnimation* to = rigSkeletonDataFindAnimation(self->skeletonData, toName);
  if (!to) return;
  rigAnimationStateDataSetMix(self, from, to, duration);
}

float rigAnimationStateDataGetMix(const RigAnimationStateData* self, const RigAnimation* from,
                                  const RigAnimation* to) {
  // Each from animation has one entry, so the loop stops after searching the matching one; a pair
  // that was never set falls back to defaultMix.
  for (const RigMixFromEntry* fromEntry = self->entries; fromEntry; fromEntry = fromEntry->next) {
    if (fromEntry->animation != from) continue;
    for (const RigMixToEntry* toEntry = fromEntry->toEntries; toEntry; toEntry = toEntry->next)
      if (toEntry->animation == to) return toEntry->duration;
    break;
  }
  return self->defaultMix;
}

RigTrackEntry* rigTrackEntryCreate() {
  auto* entry = static_cast<RigTrackEntry*>(rigCalloc(1, sizeof(RigTrackEntry)));
  // Per-entry speed starts at 1; all other fields start at zero from the allocation.
  entry->timeScale = 1;
  return entry;
}

void rigTrackEntryDispose(RigTrackEntry* entry) { rigFree(entry); }

void rigTrackEntryDisposeAll(RigTrackEntry* entry) {
  while (entry) {
    RigTrackEntry* next = entry->next;
    rigTrackEntryDispose(entry);
    entry = next;
  }
}

RigAnimationState* rigAnimationStateCreate(RigAnimationStateData* data) {
  auto* self = static_cast<RigAnimationState*>(rigCalloc(1, sizeof(RigAnimationState)));
  self->data = data;
  self->timeScale = 1;
  // One buffer of fired events is shared by every track and refilled for each track during apply.
  self->events = static_cast<RigEvent**>(rigCalloc(RIG_MAX_FIRED_EVENTS, sizeof(RigEvent*)));
  return self;
}

void rigAnimationStateDispose(RigAnimationState* self) {
  if (!self) return;
  for (int i = 0; i < self->trackCount; ++i) {
    RigTrackEntry* entry = self->tracks[i];
    if (!entry) continue;
    // An entry still fading out belongs to the track as well.
    rigTrackEntryDispose(entry->previous);
    // disposeAll follows only the next links, so the fading previous entry is released separately
    // just above.
    rigTrackEntryDisposeAll(entry);
  }
  rigFree(self->tracks);
  rigFree(self->events);
  rigFree(self);
}

// Advances each track's current entry, and its fading previous entry and mix time, by delta scaled
// by both the state's and the entry's time scale. It then sends completion notifications, moves a
// queued entry in once its delay is reached, and clears a finished non-looping track that has
// nothing queued.
void rigAnimationStateUpdate(RigAnimationState* self, float delta) {
  delta *= self->timeScale;
  for (int i = 0; i < self->trackCount; ++i) {
    RigTrackEntry* current = self->tracks[i];
    if (!current) continue;

    float trackDelta = delta * current->timeScale;
    float time = current->time + trackDelta;
    float endTime = current->endTime;
    current->time = time;
    if (current->previous) {
      current->previous->time += trackDelta;
      current->mixTime += trackDelta;
    }

    // When looping, completion means the position within the loop wrapped: endTime 2, lastTime 1.9
    // and time 2.1 give 1.9 > 0.1. When not looping, it means the end was crossed once, from below
    // endTime to at or past it.
    bool completed = current->loop
                         ? std::fmod(current->lastTime, endTime) > std::fmod(time, endTime)
                         : current->lastTime < endTime && time >= endTime;
    // endTime > 0 keeps fmod and loopCount from dividing by zero for an empty animation.
    if (completed && endTime > 0) notify(self, i, current, RIG_ANIMATION_COMPLETE, nullptr, loopCount(time, endTime));

    RigTrackEntry* next = current->next;
    if (next) {
      // Compares the time before this step's advance with the delay. With delay 1.5, a track at
      // 1.4 stepping by 0.2 switches only on the following update.
      if (time - trackDelta >= next->delay) {
        // current may become next's fading previous entry, so its next link must not keep pointing
        // at the entry that now owns it.
        current->next = nullptr;  // the queue moves to the new entry
        setCurrent(self, i, next);
      }
    } else if (!current->loop && current->lastTime >= current->endTime) {
      rigAnimationStateClearTrack(self, i);
    }
  }
}

void rigAnimationStateApply(RigAnimationState* self, RigSkeleton* skeleton) {
  for (int i = 0; i < self->trackCount; ++i) {
    RigTrackEntry* current = self->tracks[i];
    if (!current) continue;

    int eventCount = 0;
    float time = current->time;
    // A non-looping entry is posed at its last frame once time passes endTime.
    if (!current->loop && time > current->endTime) time = current->endTime;

    RigTrackEntry* previous = current->previous;
    if (!previous) {
      rigAnimationApply(current->animation, skeleton, current->lastTime, time, current->loop, self->events,
                        &eventCount);
    } else {
      // mixDuration is positive whenever previous is set, since setCurrent keeps previous only
      // then. For example, mixTime 0.1 of 0.4 gives alpha 0.25.
      float alpha = current->mixTime / current->mixDuration;
      float previousTime = previous->time;
      if (!previous->loop && previousTime > previous->endTime) previousTime = previous->endTime;
      // The fading entry is posed at its own time without firing events, and the current entry is
      // then mixed over it by alpha.
      rigAnimationApply(previous->animation, skeleton, previousTime, previousTime, previous->loop, nullptr, nullptr);
      // Once the fade is complete, the previous entry is still posed for this frame and then
      // released.
      if (alpha >= 1) {
        alpha = 1;
        rigTrackEntryDispose(previous);
        current->previous = nullptr;
      }
      rigAnimationMix(current->animation, skeleton, current->lastTime, time, current->loop, self->events,
                      &eventCount, alpha);
    }

    for (int e = 0; e < eventCount; ++e) notify(self, i, current, RIG_ANIMATION_EVENT, self->events[e], 0);

    // The unclamped time is stored, so the next apply passes it as the starting time for events.
    current->lastTime = current->time;
  }
}

void rigAnimationStateClearTrack(RigAnimationState* self, int trackIndex) {
  // Out-of-range indexes and empty tracks are ignored; the array keeps its size.
  if (trackIndex < 0 || trackIndex >= self->trackCount) return;
  RigTrackEntry* current = self->tracks[trackIndex];
  if (!current) return;
  // The end notification goes out while the entry is still alive, before the slot is emptied.
  notify(self, trackIndex, current, RIG_ANIMATION_END, nullptr, 0);
  self->tracks[trackIndex] = nullptr;
  rigTrackEntryDispose(current->previous);
  rigTrackEntryDisposeAll(current);
}

RigTrackEntry* rigAnimationStateSetAnimation(RigAnimationState* self, int trackIndex, RigAnimation* animation,
                                             int loop) {
  if (trackIndex < 0) return nullptr;
  // Replacing discards everything queued after the current entry, but the current one stays so
  // setCurrent can fade it out.
  RigTrackEntry* current = expandToIndex(self, trackIndex);
  if (current) {
    rigTrackEntryDisposeAll(current->next);
    current->next = nullptr;
  }
  RigTrackEntry* entry = newEntry(animation, loop);
  setCurrent(self, trackIndex, entry);
  return entry;
}

RigTrackEntry* rigAnimationStateAddAnimation(RigAnimationState* self, int trackIndex, RigAnimation* animation,
                                             int loop, float delay) {
  if (trackIndex < 0) return nullptr;
  RigTrackEntry* entry = newEntry(animation, loop);
  // Appends to the end of the track's queue. An empty track takes the entry directly as current
  // without going through setCurrent, so no start notification is sent then.
  RigTrackEntry* last = expandToIndex(self, trackIndex);
  if (last) {
    while (last->next) last = last->next;
    last->next = entry;
  } else {
    self->tracks[trackIndex] = entry;
  }
  // Example: a last entry with endTime 2, mix 0.5 and delay 0 gives 1.5, which update compares
  // with the time of the entry before this one once that entry is current.
  if (delay <= 0) {
    if (last)
      delay += last->endTime - rigAnimationStateDataGetMix(self->data, last->animation, animation);
    else
      delay = 0;
  }
  entry->delay = delay;
  return entry;
}

RigTrackEntry* rigAnimationStateGetCurrent(const RigAnimationState* self, int trackIndex) {
  // Null both for indexes outside the array and for a track with no entry.
  if (trackIndex < 0 || trackIndex >= self->trackCount) return nullptr;
  return self->tracks[trackIndex];
}
