// Bones of the skeletal-animation runtime: the setup data of a bone and a bone of one skeleton
// instance, with its world transform.
#pragma once

struct RigBoneData {
  const char* name;
  RigBoneData* parent;  // null for a root
  float length;
  float x, y;
  float rotation;  // degrees
  float scaleX, scaleY;
  int inheritScale;
  int inheritRotation;
};

struct RigBone {
  RigBoneData* data;  // not owned
  RigBone* parent;    // not owned, null for a root
  float x, y, rotation, scaleX, scaleY;
  float m00, m01, worldX;
  float m10, m11, worldY;
  float worldRotation, worldScaleX, worldScaleY;
};

RigBoneData* rigBoneDataCreate(const char* name, RigBoneData* parent);
void rigBoneDataDispose(RigBoneData* self);

RigBone* rigBoneCreate(RigBoneData* data, RigBone* parent);
void rigBoneDispose(RigBone* self);
void rigBoneSetToSetupPose(RigBone* self);
// Parents must be updated before their children.
void rigBoneUpdateWorldTransform(RigBone* self, int flipX, int flipY);
