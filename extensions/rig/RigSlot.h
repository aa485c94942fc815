// Slots of the skeletal-animation runtime: a place in the draw order showing at most one
// attachment, as setup data and as part of one skeleton instance.
#pragma once

struct RigBoneData;
struct RigBone;
struct RigSkeleton;
struct RigAttachment;

struct RigSlotData {
  const char* name;
  RigBoneData* boneData;       // not owned
  const char* attachmentName;  // shown in the setup pose, or null
  float r, g, b, a;
  int additiveBlending;
};

struct RigSlot {
  RigSlotData* data;          // not owned
  RigSkeleton* skeleton;      // not owned
  RigBone* bone;              // not owned
  float r, g, b, a;
  RigAttachment* attachment;  // not owned; attachments belong to skins
  float attachmentTime;
};

RigSlotData* rigSlotDataCreate(const char* name, RigBoneData* boneData);
void rigSlotDataDispose(RigSlotData* self);
void rigSlotDataSetAttachmentName(RigSlotData* self, const char* attachmentName);

RigSlot* rigSlotCreate(RigSlotData* data, RigSkeleton* skeleton, RigBone* bone);
void rigSlotDispose(RigSlot* self);
// Also restarts the attachment time when the attachment is the one already shown.
void rigSlotSetAttachment(RigSlot* self, RigAttachment* attachment);
void rigSlotSetToSetupPose(RigSlot* self);
