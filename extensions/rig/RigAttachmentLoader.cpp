// Attachment loaders and the atlas attachment loader.
#include "extensions/rig/RigAttachmentLoader.h"

#include <cstdio>

#include "extensions/rig/RigAtlas.h"
#include "extensions/rig/RigExtension.h"

namespace {

// Dispose operation installed by rigAtlasAttachmentLoaderCreate: rigAttachmentLoaderDeinit
// releases the operations record and both error texts, then the loader record itself is freed. The
// atlas stays with whoever created it.
void disposeAtlasLoader(RigAttachmentLoader* self) {
  rigAttachmentLoaderDeinit(self);
  rigFree(self);
}

// Builds attachments from the atlas. A region attachment takes its texture coordinates, offsets
// and sizes from the atlas region that has the same name. A bounding box needs no region. Any
// other type records an error.
RigAttachment* newAtlasAttachment(RigAttachmentLoader* loader, RigSkin*, RigAttachmentType type, const char* name) {
  // This cast holds because this function is only installed by rigAtlasAttachmentLoaderCreate, on
  // a RigAtlasAttachmentLoader.
  auto* self = static_cast<RigAtlasAttachmentLoader*>(loader);
  switch (type) {
    case RIG_ATTACHMENT_REGION: {
      RigAtlasRegion* region = rigAtlasFindRegion(self->atlas, name);
      if (!region) {
        // Null with error1 set tells the caller this is a failure and not a skipped attachment.
        // The error is split into the message "Region not found: " and the region name as detail.
        rigAttachmentLoaderSetError(self, "Region not found: ", name);
        return nullptr;
      }
      RigRegionAttachment* attachment = rigRegionAttachmentCreate(name);
      // The attachment only points at the region. The region stays part of the atlas, so the atlas
      // must outlive attachments built from it.
      attachment->rendererObject = region;
      // The rotate flag is passed with the four coordinates so the UVs can be laid out for a
      // region stored turned in its page.
      rigRegionAttachmentSetUVs(attachment, region->u, region->v, region->u2, region->v2, region->rotate);
      attachment->regionOffsetX = region->offsetX;
      attachment->regionOffsetY = region->offsetY;
      attachment->regionWidth = region->width;
      attachment->regionHeight = region->height;
      attachment->regionOrigWidth = region->origWidth;
      attachment->regionOrigHeight = region->origHeight;
      return attachment;
    }
    case RIG_ATTACHMENT_BOUNDING_BOX:
      return rigBoundingBoxAttachmentCreate(name);
    default:
      // Unsupported types fail with a message that includes the numeric type value, and no detail
      // text.
      rigAttachmentLoaderSetUnknownTypeError(self, type);
      return nullptr;
  }
}

}  // namespace

// Only allocates and fills the operations record. The error fields are not touched, so self must
// already be zero-filled, as rigCalloc leaves it in rigAtlasAttachmentLoaderCreate.
void rigAttachmentLoaderInit(RigAttachmentLoader* self, void (*dispose)(RigAttachmentLoader*),
                             RigAttachment* (*newAttachment)(RigAttachmentLoader*, RigSkin*, RigAttachmentType,
                                                             const char*)) {
  self->operations =
      static_cast<RigAttachmentLoaderOperations*>(rigCalloc(1, sizeof(RigAttachmentLoaderOperations)));
  self->operations->dispose = dispose;
  self->operations->newAttachment = newAttachment;
}

// Does not free self. Freeing the loader record is left to the kind's own dispose operation, as
// disposeAtlasLoader does after calling this.
void rigAttachmentLoaderDeinit(RigAttachmentLoader* self) {
  rigFree(self->operations);
  rigFree(const_cast<char*>(self->error1));
  rigFree(const_cast<char*>(self->error2));
}

void rigAttachmentLoaderDispose(RigAttachmentLoader* self) {
  // Accepts null. Otherwise it dispatches to the kind's dispose operation, which also frees the
  // record.
  if (self) self->operations->dispose(self);
}

RigAttachment* rigAttachmentLoaderNewAttachment(RigAttachmentLoader* self, RigSkin* skin, RigAttachmentType type,
                                                const char* name) {
  // Errors from an earlier request are released first, so after this call error1 and error2
  // describe only this request.
  rigFree(const_cast<char*>(self->error1));
  rigFree(const_cast<char*>(self->error2));
  self->error1 = nullptr;
  self->error2 = nullptr;
  return self->operations->newAttachment(self, skin, type, name);
}

// Each text is copied. A null error2 is stored as null because rigCopyString returns null for
// null.
void rigAttachmentLoaderSetError(RigAttachmentLoader* self, const char* error1, const char* error2) {
  rigReplaceString(&self->error1, error1);
  rigReplaceString(&self->error2, error2);
}

void rigAttachmentLoaderSetUnknownTypeError(RigAttachmentLoader* self, RigAttachmentType type) {
  // The fixed text plus any int fits in 64 bytes. snprintf would truncate rather than overrun in
  // any case.
  char message[64];
  std::snprintf(message, sizeof message, "Unknown attachment type: %d", static_cast<int>(type));
  rigAttachmentLoaderSetError(self, message, nullptr);
}

RigAtlasAttachmentLoader* rigAtlasAttachmentLoaderCreate(RigAtlas* atlas) {
  // Zero-filled allocation leaves error1 and error2 null, which rigAttachmentLoaderInit relies on.
  auto* self = static_cast<RigAtlasAttachmentLoader*>(rigCalloc(1, sizeof(RigAtlasAttachmentLoader)));
  rigAttachmentLoaderInit(self, disposeAtlasLoader, newAtlasAttachment);
  self->atlas = atlas;
  return self;
}
