// Bone setup data and skeleton bones.
#include "extensions/rig/RigBone.h"

#include <cmath>

#include "extensions/rig/RigExtension.h"

// New bone data defaults to scale 1 with scale and rotation inherited. Length, position and
// rotation start at zero from rigCalloc. The name is copied; the parent is only referenced.
RigBoneData* rigBoneDataCreate(const char* name, RigBoneData* parent) {
  auto* self = static_cast<RigBoneData*>(rigCalloc(1, sizeof(RigBoneData)));
  self->name = rigCopyString(name);
  self->parent = parent;
  self->scaleX = 1;
  self->scaleY = 1;
  self->inheritScale = 1;
  self->inheritRotation = 1;
  return self;
}

// Accepts null. Releases only the copied name and the record; the parent data is left alone.
void rigBoneDataDispose(RigBoneData* self) {
  if (!self) return;
  rigFree(const_cast<char*>(self->name));
  rigFree(self);
}

RigBone* rigBoneCreate(RigBoneData* data, RigBone* parent) {
  auto* self = static_cast<RigBone*>(rigCalloc(1, sizeof(RigBone)));
  self->data = data;
  self->parent = parent;
  // A new bone starts in its setup pose. Its world values and matrix stay zero until
  // rigBoneUpdateWorldTransform runs.
  rigBoneSetToSetupPose(self);
  return self;
}

void rigBoneDispose(RigBone* self) { rigFree(self); }

// Copies only the local transform. World values keep their old contents until the next
// world-transform update.
void rigBoneSetToSetupPose(RigBone* self) {
  self->x = self->data->x;
  self->y = self->data->y;
  self->rotation = self->data->rotation;
  self->scaleX = self->data->scaleX;
  self->scaleY = self->data->scaleY;
}

// A child's world position is its local position mapped through the parent's 2x2 matrix and offset
// by the parent's world position. Example: a parent at world (10,0) with worldRotation 90 and
// scale 1 has m00≈0, m10=1, m01=-1, m11≈0. A child at local (5,0) then lands at (10,5).
void rigBoneUpdateWorldTransform(RigBone* self, int flipX, int flipY) {
  const RigBone* p = self->parent;
  if (p) {
    self->worldX = self->x * p->m00 + self->y * p->m01 + p->worldX;
    self->worldY = self->x * p->m10 + self->y * p->m11 + p->worldY;
    // With inheritScale off, the parent's scale is ignored, but the parent matrix above still
    // scales the child's position.
    if (self->data->inheritScale) {
      self->worldScaleX = p->worldScaleX * self->scaleX;
      self->worldScaleY = p->worldScaleY * self->scaleY;
    } else {
      self->worldScaleX = self->scaleX;
      self->worldScaleY = self->scaleY;
    }
    self->worldRotation =
        self->data->inheritRotation ? p->worldRotation + self->rotation : self->rotation;
  } else {
    // For a root, flipping mirrors only its position. Descendants are mirrored through the negated
    // matrix rows below, which their positions pass through.
    self->worldX = flipX ? -self->x : self->x;
    self->worldY = flipY ? -self->y : self->y;
    self->worldScaleX = self->scaleX;
    self->worldScaleY = self->scaleY;
    self->worldRotation = self->rotation;
  }
  // worldRotation is in degrees and is converted to radians for cos and sin.
  float radians = static_cast<float>(self->worldRotation * M_PI / 180.0);
  float c = std::cos(radians);
  float s = std::sin(radians);
  // The first column is the bone's x axis scaled by worldScaleX; the second column is its y axis
  // scaled by worldScaleY.
  self->m00 = c * self->worldScaleX;
  self->m10 = s * self->worldScaleX;
  self->m01 = -s * self->worldScaleY;
  self->m11 = c * self->worldScaleY;
  // flipX negates the row that yields world x, and flipY the row that yields world y. A rotation
  // of 0 with flipX therefore gives m00=-worldScaleX.
  if (flipX) {
    self->m00 = -self->m00;
    self->m01 = -self->m01;
  }
  if (flipY) {
    self->m10 = -self->m10;
    self->m11 = -self->m11;
  }
}
