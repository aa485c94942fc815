// Skeleton setup data: ownership and name lookups.
#include "extensions/rig/RigSkeletonData.h"

#include <cstring>

#include "extensions/rig/RigAnimation.h"
#include "extensions/rig/RigExtension.h"

namespace {

// A null name on either side matches nothing, so a lookup for a missing JSON name returns -1 or
// null instead of passing null to strcmp.
bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

// The allocation is zeroed, so every count starts at 0 and every list and defaultSkin starts as
// null; the reader then fills each list by bumping its count.
RigSkeletonData* rigSkeletonDataCreate() {
  return static_cast<RigSkeletonData*>(rigCalloc(1, sizeof(RigSkeletonData)));
}

// Each loop stops at its count rather than at the list's allocated size, so data left half-filled
// by a failed read releases only what was added. defaultSkin is not released on its own because it
// points at one of the listed skins.
void rigSkeletonDataDispose(RigSkeletonData* self) {
  if (!self) return;
  for (int i = 0; i < self->boneCount; ++i) rigBoneDataDispose(self->bones[i]);
  rigFree(self->bones);
  for (int i = 0; i < self->slotCount; ++i) rigSlotDataDispose(self->slots[i]);
  rigFree(self->slots);
  for (int i = 0; i < self->skinCount; ++i) rigSkinDispose(self->skins[i]);
  rigFree(self->skins);
  for (int i = 0; i < self->eventCount; ++i) rigEventDataDispose(self->events[i]);
  rigFree(self->events);
  for (int i = 0; i < self->animationCount; ++i) rigAnimationDispose(self->animations[i]);
  rigFree(self->animations);
  rigFree(self);
}

// An index of -1 maps to null, so this and the index lookup always agree on whether a bone exists.
RigBoneData* rigSkeletonDataFindBone(const RigSkeletonData* self, const char* boneName) {
  int index = rigSkeletonDataFindBoneIndex(self, boneName);
  return index < 0 ? nullptr : self->bones[index];
}

// Linear scan in list order, so the first of two bones with the same name wins; -1 means absent
// and callers test for exactly -1.
int rigSkeletonDataFindBoneIndex(const RigSkeletonData* self, const char* boneName) {
  for (int i = 0; i < self->boneCount; ++i)
    if (sameName(self->bones[i]->name, boneName)) return i;
  return -1;
}

RigSlotData* rigSkeletonDataFindSlot(const RigSkeletonData* self, const char* slotName) {
  int index = rigSkeletonDataFindSlotIndex(self, slotName);
  return index < 0 ? nullptr : self->slots[index];
}

int rigSkeletonDataFindSlotIndex(const RigSkeletonData* self, const char* slotName) {
  for (int i = 0; i < self->slotCount; ++i)
    if (sameName(self->slots[i]->name, slotName)) return i;
  return -1;
}

// Null skin entries are skipped rather than read, unlike the other lookups.
RigSkin* rigSkeletonDataFindSkin(const RigSkeletonData* self, const char* skinName) {
  for (int i = 0; i < self->skinCount; ++i)
    if (self->skins[i] && sameName(self->skins[i]->name, skinName)) return self->skins[i];
  return nullptr;
}

RigEventData* rigSkeletonDataFindEvent(const RigSkeletonData* self, const char* eventName) {
  for (int i = 0; i < self->eventCount; ++i)
    if (sameName(self->events[i]->name, eventName)) return self->events[i];
  return nullptr;
}

RigAnimation* rigSkeletonDataFindAnimation(const RigSkeletonData* self, const char* animationName) {
  for (int i = 0; i < self->animationCount; ++i)
    if (sameName(self->animations[i]->name, animationName)) return self->animations[i];
  return nullptr;
}
