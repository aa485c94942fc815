// Slot setup data and skeleton slots.
#include "extensions/rig/RigSlot.h"

#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigSkeleton.h"
#include "extensions/rig/RigSkeletonData.h"

// New slot data starts white and opaque with no attachment name.
RigSlotData* rigSlotDataCreate(const char* name, RigBoneData* boneData) {
  auto* self = static_cast<RigSlotData*>(rigCalloc(1, sizeof(RigSlotData)));
  self->name = rigCopyString(name);
  self->boneData = boneData;
  self->r = self->g = self->b = self->a = 1;
  return self;
}

// Frees the copied name and attachment name; the bone data is not released here.
void rigSlotDataDispose(RigSlotData* self) {
  if (!self) return;
  rigFree(const_cast<char*>(self->name));
  rigFree(const_cast<char*>(self->attachmentName));
  rigFree(self);
}

void rigSlotDataSetAttachmentName(RigSlotData* self, const char* attachmentName) {
  rigReplaceString(&self->attachmentName, attachmentName);
}

// The skeleton's data must already be set, because applying the setup pose looks up this slot in
// it.
RigSlot* rigSlotCreate(RigSlotData* data, RigSkeleton* skeleton, RigBone* bone) {
  auto* self = static_cast<RigSlot*>(rigCalloc(1, sizeof(RigSlot)));
  self->data = data;
  self->skeleton = skeleton;
  self->bone = bone;
  rigSlotSetToSetupPose(self);
  return self;
}

// Only the slot itself is freed; its data, skeleton, bone and attachment are left alone.
void rigSlotDispose(RigSlot* self) { rigFree(self); }

// Records the skeleton's time at the moment of the change.
void rigSlotSetAttachment(RigSlot* self, RigAttachment* attachment) {
  self->attachment = attachment;
  self->attachmentTime = self->skeleton->time;
}

// The color is restored first, and a slot with no setup attachment name ends with none.
void rigSlotSetToSetupPose(RigSlot* self) {
  self->r = self->data->r;
  self->g = self->data->g;
  self->b = self->data->b;
  self->a = self->data->a;
  if (!self->data->attachmentName) {
    rigSlotSetAttachment(self, nullptr);
    return;
  }
  const RigSkeletonData* skeletonData = self->skeleton->data;
  // The slot's index is found by pointer identity in the data's slot list. If the slot is not
  // listed, -1 is passed, which yields a null attachment.
  int index = -1;
  for (int i = 0; i < skeletonData->slotCount; ++i) {
    if (skeletonData->slots[i] == self->data) {
      index = i;
      break;
    }
  }
  rigSlotSetAttachment(self, rigSkeletonGetAttachmentForSlotIndex(self->skeleton, index, self->data->attachmentName));
}
