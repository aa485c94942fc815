// One skeleton instance: bones, slots and draw order posed from shared setup data.
#pragma once

#include "extensions/rig/RigBone.h"
#include "extensions/rig/RigSkin.h"
#include "extensions/rig/RigSlot.h"

struct RigSkeletonData;
struct RigAttachment;

struct RigSkeleton {
  RigSkeletonData* data;  // not owned
  int boneCount;
  RigBone** bones;  // parallel to the data's bones
  RigBone* root;
  int slotCount;
  RigSlot** slots;  // parallel to the data's slots
  RigSlot** drawOrder;  // owned list of the slots above
  RigSkin* skin;        // not owned, or null
  float r, g, b, a;
  float time;
  int flipX, flipY;
  float x, y;
};

// Null when the data has no bones: a skeleton needs a root.
RigSkeleton* rigSkeletonCreate(RigSkeletonData* data);
// Never releases the data.
void rigSkeletonDispose(RigSkeleton* self);

void rigSkeletonUpdateWorldTransform(const RigSkeleton* self);
void rigSkeletonSetToSetupPose(const RigSkeleton* self);
void rigSkeletonSetBonesToSetupPose(const RigSkeleton* self);
void rigSkeletonSetSlotsToSetupPose(const RigSkeleton* self);

RigBone* rigSkeletonFindBone(const RigSkeleton* self, const char* boneName);
int rigSkeletonFindBoneIndex(const RigSkeleton* self, const char* boneName);
RigSlot* rigSkeletonFindSlot(const RigSkeleton* self, const char* slotName);
int rigSkeletonFindSlotIndex(const RigSkeleton* self, const char* slotName);

void rigSkeletonSetSkin(RigSkeleton* self, RigSkin* skin);
// 1 on success (null sets no skin); 0 when no skin has that name.
int rigSkeletonSetSkinByName(RigSkeleton* self, const char* skinName);

// Null for slot index -1; else the current skin's attachment, else the default skin's.
RigAttachment* rigSkeletonGetAttachmentForSlotIndex(const RigSkeleton* self, int slotIndex,
                                                    const char* attachmentName);
// 1 on success; 0 when the slot or the attachment is not found (nothing changes).
int rigSkeletonSetAttachment(RigSkeleton* self, const char* slotName, const char* attachmentName);

void rigSkeletonUpdate(RigSkeleton* self, float deltaTime);
