// Skins: a linked list of (slot index, name) -> attachment entries.
#include "extensions/rig/RigSkin.h"

#include <cstring>

#include "extensions/rig/RigAttachment.h"
#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigSkeleton.h"
#include "extensions/rig/RigSlot.h"

// The skin keeps its own copy of the name and starts with no entries.
RigSkin* rigSkinCreate(const char* name) {
  auto* self = static_cast<RigSkin*>(rigCalloc(1, sizeof(RigSkin)));
  self->name = rigCopyString(name);
  return self;
}

// Walks the list, releasing each entry's attachment, its copied key and the entry itself.
void rigSkinDispose(RigSkin* self) {
  if (!self) return;
  RigSkinEntry* entry = self->entries;
  while (entry) {
    RigSkinEntry* next = entry->next;
    rigAttachmentDispose(entry->attachment);
    rigFree(const_cast<char*>(entry->name));
    rigFree(entry);
    entry = next;
  }
  rigFree(const_cast<char*>(self->name));
  rigFree(self);
}

// New entries go to the front, so a lookup finds the newest entry for a repeated key first.
void rigSkinAddAttachment(RigSkin* self, int slotIndex, const char* name, RigAttachment* attachment) {
  auto* entry = static_cast<RigSkinEntry*>(rigCalloc(1, sizeof(RigSkinEntry)));
  entry->slotIndex = slotIndex;
  entry->name = rigCopyString(name);
  entry->attachment = attachment;
  entry->next = self->entries;
  self->entries = entry;
}

// A null name finds nothing. Otherwise this is a linear scan from the newest entry.
RigAttachment* rigSkinGetAttachment(const RigSkin* self, int slotIndex, const char* name) {
  if (!name) return nullptr;
  for (const RigSkinEntry* entry = self->entries; entry; entry = entry->next) {
    if (entry->slotIndex == slotIndex && entry->name && std::strcmp(entry->name, name) == 0)
      return entry->attachment;
  }
  return nullptr;
}

// Slots are swapped only while they still show the old skin's attachment. A slot keeps its current
// attachment when this skin has nothing under the same key.
void rigSkinAttachAll(const RigSkin* self, RigSkeleton* skeleton, const RigSkin* oldSkin) {
  for (const RigSkinEntry* entry = oldSkin->entries; entry; entry = entry->next) {
    // Entries for slots the skeleton lacks (index -1) belong to no slot.
    if (entry->slotIndex < 0 || entry->slotIndex >= skeleton->slotCount) continue;
    RigSlot* slot = skeleton->slots[entry->slotIndex];
    // A slot showing something else, for example one set by an animation, is left alone.
    if (slot->attachment != entry->attachment) continue;
    RigAttachment* attachment = rigSkinGetAttachment(self, entry->slotIndex, entry->name);
    if (attachment) rigSlotSetAttachment(slot, attachment);
  }
}
