// Attachment records: region geometry and bounding boxes.
#include "extensions/rig/RigAttachment.h"

#include <cmath>

#include "extensions/rig/RigBone.h"
#include "extensions/rig/RigExtension.h"

namespace {

// Corner indexes into offset and uvs.
enum { BLX = 0, BLY, ULX, ULY, URX, URY, BRX, BRY };

// Releases what every kind shares: the copied name and the operations table.
void releaseBase(RigAttachment* self) {
  rigFree(const_cast<char*>(self->name));
  rigFree(self->operations);
}

void disposeRegion(RigAttachment* self) {
  releaseBase(self);
  rigFree(self);
}

void disposeBoundingBox(RigAttachment* self) {
  releaseBase(self);
  // The cast holds because only rigBoundingBoxAttachmentCreate installs this dispose function.
  rigFree(static_cast<RigBoundingBoxAttachment*>(self)->vertices);
  rigFree(self);
}

}  // namespace

void rigAttachmentInit(RigAttachment* self, const char* name, RigAttachmentType type,
                       void (*dispose)(RigAttachment* self)) {
  // Only the base fields are set, so fields a creator set before, such as scale, are kept.
  self->name = rigCopyString(name);
  self->type = type;
  self->operations = static_cast<RigAttachmentOperations*>(rigCalloc(1, sizeof(RigAttachmentOperations)));
  self->operations->dispose = dispose;
}

void rigAttachmentDispose(RigAttachment* self) {
  // The kind's dispose releases the record itself, so self must not be used afterwards.
  if (self) self->operations->dispose(self);
}

RigRegionAttachment* rigRegionAttachmentCreate(const char* name) {
  auto* self = static_cast<RigRegionAttachment*>(rigCalloc(1, sizeof(RigRegionAttachment)));
  self->scaleX = 1;
  self->scaleY = 1;
  rigAttachmentInit(self, name, RIG_ATTACHMENT_REGION, disposeRegion);
  return self;
}

void rigRegionAttachmentSetUVs(RigRegionAttachment* self, float u, float v, float u2, float v2, int rotate) {
  float* uvs = self->uvs;
  // A rotated region lies a quarter turn round in the page, so each corner takes the texture
  // corner one step along: bottom-left takes (u2, v2) instead of (u, v2).
  if (rotate) {
    uvs[BLX] = u2; uvs[BLY] = v2;
    uvs[ULX] = u;  uvs[ULY] = v2;
    uvs[URX] = u;  uvs[URY] = v;
    uvs[BRX] = u2; uvs[BRY] = v;
  } else {
    uvs[BLX] = u;  uvs[BLY] = v2;
    uvs[ULX] = u;  uvs[ULY] = v;
    uvs[URX] = u2; uvs[URY] = v;
    uvs[BRX] = u2; uvs[BRY] = v2;
  }
}

void rigRegionAttachmentUpdateOffset(RigRegionAttachment* self) {
  // Scale from region pixels to attachment size: a width of 100 with an original width of 50 and
  // scaleX 1 gives 2.
  float regionScaleX = self->width / self->regionOrigWidth * self->scaleX;
  float regionScaleY = self->height / self->regionOrigHeight * self->scaleY;
  // The quad is centered on the attachment origin, then shifted by the region's offset scaled the
  // same way.
  float localX = -self->width / 2 * self->scaleX + self->regionOffsetX * regionScaleX;
  float localY = -self->height / 2 * self->scaleY + self->regionOffsetY * regionScaleY;
  float localX2 = localX + self->regionWidth * regionScaleX;
  float localY2 = localY + self->regionHeight * regionScaleY;
  // rotation is in degrees; each corner is rotated about the origin, then moved by x and y.
  float radians = static_cast<float>(self->rotation * M_PI / 180.0);
  float c = std::cos(radians);
  float s = std::sin(radians);
  auto corner = [&](int at, float px, float py) {
    self->offset[at] = px * c - py * s + self->x;
    self->offset[at + 1] = py * c + px * s + self->y;
  };
  corner(BLX, localX, localY);
  corner(ULX, localX, localY2);
  corner(URX, localX2, localY2);
  corner(BRX, localX2, localY);
}

void rigRegionAttachmentComputeWorldVertices(RigRegionAttachment* self, float x, float y, RigBone* bone,
                                             float* vertices) {
  // The bone's 2x2 matrix turns each local corner, then the bone's world position plus x and y
  // moves it. For example, offset (1, 0) with m00 0 and m10 1 lands at (X, Y + 1).
  float X = x + bone->worldX;
  float Y = y + bone->worldY;
  for (int i = 0; i < 8; i += 2) {
    float ox = self->offset[i];
    float oy = self->offset[i + 1];
    vertices[i] = ox * bone->m00 + oy * bone->m01 + X;
    vertices[i + 1] = ox * bone->m10 + oy * bone->m11 + Y;
  }
}

RigBoundingBoxAttachment* rigBoundingBoxAttachmentCreate(const char* name) {
  auto* self = static_cast<RigBoundingBoxAttachment*>(rigCalloc(1, sizeof(RigBoundingBoxAttachment)));
  rigAttachmentInit(self, name, RIG_ATTACHMENT_BOUNDING_BOX, disposeBoundingBox);
  return self;
}
