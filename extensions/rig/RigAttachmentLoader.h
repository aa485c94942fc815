// Attachment loaders: the factories the skeleton reader asks for attachments, and the one that
// builds region attachments from a texture atlas.
#pragma once

#include "extensions/rig/RigAttachment.h"

struct RigSkin;
struct RigAtlas;
struct RigAttachmentLoader;

struct RigAttachmentLoaderOperations {
  void (*dispose)(RigAttachmentLoader* self);
  RigAttachment* (*newAttachment)(RigAttachmentLoader* self, RigSkin* skin, RigAttachmentType type,
                                  const char* name);
};

struct RigAttachmentLoader {
  const char* error1;  // message of the last failed request, or null
  const char* error2;  // its detail, or null
  RigAttachmentLoaderOperations* operations;  // owned
};

struct RigAtlasAttachmentLoader : RigAttachmentLoader {
  RigAtlas* atlas;  // not owned
};

// Sets the operations of a zero-filled loader.
void rigAttachmentLoaderInit(RigAttachmentLoader* self, void (*dispose)(RigAttachmentLoader*),
                             RigAttachment* (*newAttachment)(RigAttachmentLoader*, RigSkin*, RigAttachmentType,
                                                             const char*));
// Releases the operations record and both error texts (for use by a kind's dispose operation).
void rigAttachmentLoaderDeinit(RigAttachmentLoader* self);
void rigAttachmentLoaderDispose(RigAttachmentLoader* self);
// Clears both error texts, then asks the loader; null with error1 set is a failure, null without
// an error means the attachment is skipped.
RigAttachment* rigAttachmentLoaderNewAttachment(RigAttachmentLoader* self, RigSkin* skin, RigAttachmentType type,
                                                const char* name);
void rigAttachmentLoaderSetError(RigAttachmentLoader* self, const char* error1, const char* error2);
void rigAttachmentLoaderSetUnknownTypeError(RigAttachmentLoader* self, RigAttachmentType type);

// Disposing it never disposes the atlas.
RigAtlasAttachmentLoader* rigAtlasAttachmentLoaderCreate(RigAtlas* atlas);
