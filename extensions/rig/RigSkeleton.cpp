// Skeleton instances: creation from setup data, posing, skins and attachments.
#include "extensions/rig/RigSkeleton.h"

#include <cstring>

#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigSkeletonData.h"

RigSkeleton* rigSkeletonCreate(RigSkeletonData* data) {
  // Needs at least one bone because bones[0] becomes the root.
  if (!data || data->boneCount < 1) return nullptr;
  auto* self = static_cast<RigSkeleton*>(rigCalloc(1, sizeof(RigSkeleton)));
  self->data = data;

  self->boneCount = data->boneCount;
  self->bones = static_cast<RigBone**>(rigCalloc(self->boneCount, sizeof(RigBone*)));
  for (int i = 0; i < self->boneCount; ++i) {
    RigBoneData* boneData = data->bones[i];
    RigBone* parent = nullptr;
    if (boneData->parent) {
      // A bone's parent is searched only among earlier bones. A parent listed after its child is
      // not found, and the child is then created without a parent.
      for (int j = 0; j < i; ++j) {
        if (data->bones[j] == boneData->parent) {
          parent = self->bones[j];
          break;
        }
      }
    }
    // Parents are therefore always created, and stored, at lower indices than their children.
    self->bones[i] = rigBoneCreate(boneData, parent);
  }
  self->root = self->bones[0];

  self->slotCount = data->slotCount;
  self->slots = static_cast<RigSlot**>(rigCalloc(self->slotCount, sizeof(RigSlot*)));
  for (int i = 0; i < self->slotCount; ++i) {
    RigSlotData* slotData = data->slots[i];
    RigBone* bone = nullptr;
    // A slot whose bone data matches no bone is created with a null bone.
    for (int j = 0; j < self->boneCount; ++j) {
      if (data->bones[j] == slotData->boneData) {
        bone = self->bones[j];
        break;
      }
    }
    self->slots[i] = rigSlotCreate(slotData, self, bone);
  }

  // The draw order is its own array, starting in slot order, so reordering it never disturbs
  // slots.
  self->drawOrder = static_cast<RigSlot**>(rigCalloc(self->slotCount, sizeof(RigSlot*)));
  if (self->slotCount > 0) std::memcpy(self->drawOrder, self->slots, sizeof(RigSlot*) * self->slotCount);
  // Skeleton color starts as opaque white.
  self->r = self->g = self->b = self->a = 1;
  return self;
}

// Bones and slots belong to the skeleton and are released; the skeleton data is not.
void rigSkeletonDispose(RigSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->boneCount; ++i) rigBoneDispose(self->bones[i]);
  rigFree(self->bones);
  for (int i = 0; i < self->slotCount; ++i) rigSlotDispose(self->slots[i]);
  rigFree(self->slots);
  rigFree(self->drawOrder);
  rigFree(self);
}

void rigSkeletonUpdateWorldTransform(const RigSkeleton* self) {
  // Updating in index order keeps the parents-first rule of rigBoneUpdateWorldTransform, because
  // rigSkeletonCreate links parents only at lower indices.
  for (int i = 0; i < self->boneCount; ++i) rigBoneUpdateWorldTransform(self->bones[i], self->flipX, self->flipY);
}

void rigSkeletonSetToSetupPose(const RigSkeleton* self) {
  // Bones are reset first, then slots, which also restores the draw order.
  rigSkeletonSetBonesToSetupPose(self);
  rigSkeletonSetSlotsToSetupPose(self);
}

void rigSkeletonSetBonesToSetupPose(const RigSkeleton* self) {
  for (int i = 0; i < self->boneCount; ++i) rigBoneSetToSetupPose(self->bones[i]);
}

void rigSkeletonSetSlotsToSetupPose(const RigSkeleton* self) {
  // The draw order is reset to match the slot order before each slot is reset.
  if (self->slotCount > 0) std::memcpy(self->drawOrder, self->slots, sizeof(RigSlot*) * self->slotCount);
  for (int i = 0; i < self->slotCount; ++i) rigSlotSetToSetupPose(self->slots[i]);
}

int rigSkeletonFindBoneIndex(const RigSkeleton* self, const char* boneName) {
  if (!boneName) return -1;
  // Linear search with case-sensitive comparison; returns the first bone with the name.
  for (int i = 0; i < self->boneCount; ++i)
    if (std::strcmp(self->bones[i]->data->name, boneName) == 0) return i;
  return -1;
}

RigBone* rigSkeletonFindBone(const RigSkeleton* self, const char* boneName) {
  int index = rigSkeletonFindBoneIndex(self, boneName);
  return index < 0 ? nullptr : self->bones[index];
}

int rigSkeletonFindSlotIndex(const RigSkeleton* self, const char* slotName) {
  if (!slotName) return -1;
  // Same search over slot names; -1 means no such slot or a null name.
  for (int i = 0; i < self->slotCount; ++i)
    if (std::strcmp(self->slots[i]->data->name, slotName) == 0) return i;
  return -1;
}

RigSlot* rigSkeletonFindSlot(const RigSkeleton* self, const char* slotName) {
  int index = rigSkeletonFindSlotIndex(self, slotName);
  return index < 0 ? nullptr : self->slots[index];
}

void rigSkeletonSetSkin(RigSkeleton* self, RigSkin* skin) {
  // rigSkinAttachAll is called only when replacing one skin with another. Setting the first skin,
  // or clearing with null, just stores the pointer.
  if (self->skin && skin) rigSkinAttachAll(skin, self, self->skin);
  self->skin = skin;
}

int rigSkeletonSetSkinByName(RigSkeleton* self, const char* skinName) {
  // A null name clears the skin and counts as success. An unknown name returns 0 and keeps the
  // current skin.
  if (!skinName) {
    rigSkeletonSetSkin(self, nullptr);
    return 1;
  }
  RigSkin* skin = rigSkeletonDataFindSkin(self->data, skinName);
  if (!skin) return 0;
  rigSkeletonSetSkin(self, skin);
  return 1;
}

RigAttachment* rigSkeletonGetAttachmentForSlotIndex(const RigSkeleton* self, int slotIndex,
                                                    const char* attachmentName) {
  // The current skin is searched first, then the data's default skin. -1, the "not found" index,
  // returns null at once.
  if (slotIndex == -1) return nullptr;
  if (self->skin) {
    RigAttachment* attachment = rigSkinGetAttachment(self->skin, slotIndex, attachmentName);
    if (attachment) return attachment;
  }
  if (self->data->defaultSkin) return rigSkinGetAttachment(self->data->defaultSkin, slotIndex, attachmentName);
  return nullptr;
}

// Returns 1 on success. A null attachment name empties the slot. An unknown slot or attachment
// returns 0 and leaves the slot as it was.
int rigSkeletonSetAttachment(RigSkeleton* self, const char* slotName, const char* attachmentName) {
  int index = rigSkeletonFindSlotIndex(self, slotName);
  if (index < 0) return 0;
  RigSlot* slot = self->slots[index];
  if (!attachmentName) {
    rigSlotSetAttachment(slot, nullptr);
    return 1;
  }
  RigAttachment* attachment = rigSkeletonGetAttachmentForSlotIndex(self, index, attachmentName);
  if (!attachment) return 0;
  rigSlotSetAttachment(slot, attachment);
  return 1;
}

// Only accumulates elapsed time; no pose or transform is changed here.
void rigSkeletonUpdate(RigSkeleton* self, float deltaTime) { self->time += deltaTime; }
