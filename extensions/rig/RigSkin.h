// Skins of the skeletal-animation runtime: named sets of attachments keyed by slot index and name.
#pragma once

struct RigAttachment;
struct RigSkeleton;

struct RigSkinEntry {
  int slotIndex;  // may be -1 for a slot the skeleton lacks; such entries are never found
  const char* name;
  RigAttachment* attachment;  // owned
  RigSkinEntry* next;
};

struct RigSkin {
  const char* name;
  RigSkinEntry* entries;  // newest first
};

RigSkin* rigSkinCreate(const char* name);
void rigSkinDispose(RigSkin* self);
// Takes ownership of the attachment; a later entry with the same key hides an earlier one.
void rigSkinAddAttachment(RigSkin* self, int slotIndex, const char* name, RigAttachment* attachment);
RigAttachment* rigSkinGetAttachment(const RigSkin* self, int slotIndex, const char* name);
// Where a slot shows an attachment of oldSkin, shows this skin's attachment under the same key.
void rigSkinAttachAll(const RigSkin* self, RigSkeleton* skeleton, const RigSkin* oldSkin);
