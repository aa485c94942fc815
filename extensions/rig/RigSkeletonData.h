// The setup data read from one skeleton file, shared by every skeleton built from it.
#pragma once

#include "extensions/rig/RigBone.h"
#include "extensions/rig/RigEvent.h"
#include "extensions/rig/RigSkin.h"
#include "extensions/rig/RigSlot.h"

struct RigAnimation;

struct RigSkeletonData {
  int boneCount;
  RigBoneData** bones;  // a parent always comes before its children; the first is the root
  int slotCount;
  RigSlotData** slots;  // also the setup draw order
  int skinCount;
  RigSkin** skins;
  RigSkin* defaultSkin;  // the skin named "default", or null
  int eventCount;
  RigEventData** events;
  int animationCount;
  RigAnimation** animations;
};

RigSkeletonData* rigSkeletonDataCreate();
// Releases everything the data lists.
void rigSkeletonDataDispose(RigSkeletonData* self);

// Lookups by exact name; the first match wins; null names match nothing.
RigBoneData* rigSkeletonDataFindBone(const RigSkeletonData* self, const char* boneName);
int rigSkeletonDataFindBoneIndex(const RigSkeletonData* self, const char* boneName);
RigSlotData* rigSkeletonDataFindSlot(const RigSkeletonData* self, const char* slotName);
int rigSkeletonDataFindSlotIndex(const RigSkeletonData* self, const char* slotName);
RigSkin* rigSkeletonDataFindSkin(const RigSkeletonData* self, const char* skinName);
RigEventData* rigSkeletonDataFindEvent(const RigSkeletonData* self, const char* eventName);
RigAnimation* rigSkeletonDataFindAnimation(const RigSkeletonData* self, const char* animationName);
