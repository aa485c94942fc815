// Attachments of the skeletal-animation runtime: the base record and its two kinds, region
// (a textured quad placed by a bone) and bounding box (a polygon).
#pragma once

struct RigBone;
struct RigAtlasRegion;

enum RigAttachmentType : int {
  RIG_ATTACHMENT_REGION = 0,
  RIG_ATTACHMENT_REGION_SEQUENCE = 1,
  RIG_ATTACHMENT_BOUNDING_BOX = 2,
};

struct RigAttachment;

struct RigAttachmentOperations {
  void (*dispose)(RigAttachment* self);
};

struct RigAttachment {
  const char* name;
  RigAttachmentType type;
  RigAttachmentOperations* operations;  // owned
};

struct RigRegionAttachment : RigAttachment {
  float x, y;
  float scaleX, scaleY;
  float rotation;
  float width, height;
  void* rendererObject;  // the RigAtlasRegion shown, not owned
  int regionOffsetX, regionOffsetY;
  int regionWidth, regionHeight;
  int regionOrigWidth, regionOrigHeight;
  float offset[8];  // corners bottom-left, top-left, top-right, bottom-right as x, y pairs
  float uvs[8];     // same corner order
};

struct RigBoundingBoxAttachment : RigAttachment {
  int verticesCount;
  float* vertices;  // owned
};

// Sets name, type and the kind's dispose operation on a zero-filled record.
void rigAttachmentInit(RigAttachment* self, const char* name, RigAttachmentType type,
                       void (*dispose)(RigAttachment* self));
// Runs the kind's dispose operation, which releases the record.
void rigAttachmentDispose(RigAttachment* self);

RigRegionAttachment* rigRegionAttachmentCreate(const char* name);
void rigRegionAttachmentSetUVs(RigRegionAttachment* self, float u, float v, float u2, float v2, int rotate);
void rigRegionAttachmentUpdateOffset(RigRegionAttachment* self);
// Writes the four world corners (8 floats) in corner order.
void rigRegionAttachmentComputeWorldVertices(RigRegionAttachment* self, float x, float y, RigBone* bone,
                                             float* vertices);

RigBoundingBoxAttachment* rigBoundingBoxAttachmentCreate(const char* name);
