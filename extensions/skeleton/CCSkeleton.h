// CCSkeleton: the engine node that owns one skeleton of the skeletal-animation runtime and draws
// its region attachments, batched per page texture and blend mode, with the node's colour,
// opacity and blend function. Main thread only.
#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCProtocols.h"
#include "engine/base/ccTypes.h"
#include "engine/nodes/CCNodeRGBA.h"
#include "extensions/rig/Rig.h"

namespace canvas {
class CCTextureAtlas;
}

namespace canvas::extension {

class CCSkeleton : public CCNodeRGBA, public CCBlendProtocol {
 public:
  // Reads the atlas and the skeleton file (lengths multiplied by scale). When either cannot be
  // read the node holds no skeleton (skeleton is null) and the reason is logged.
  CCSkeleton(const char* skeletonFile, const char* atlasFile, float scale);
  ~CCSkeleton() override;

  void update(float delta) override;
  void draw() override;
  CCRectangle boundingBox() override;
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override;
  ccBlendFunc getBlendFunc() override;
  void setBlendFunc(ccBlendFunc blendFunc) override;

  void setSkeletonData(RigSkeletonData* skeletonData, bool ownsSkeletonData);
  void setToSetupPose();
  void setSlotsToSetupPose();
  RigBone* findBone(const char* boneName) const;
  // False when no skin has that name; null clears the skin.
  bool setSkin(const char* skinName);
  // False when the slot or the attachment is not found; a null attachment name hides the slot's.
  bool setAttachment(const char* slotName, const char* attachmentName);

  RigSkeleton* skeleton = nullptr;  // owned
  RigBone* rootBone = nullptr;
  float timeScale = 1;
  bool debugSlots = false;
  bool debugBones = false;
  bool premultipliedAlpha = true;
  ccBlendFunc blendFunc = {1, 771};  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
  bool ownsSkeletonData = false;
  RigAtlas* atlas = nullptr;  // owned, or null

 protected:
  // The engine texture atlas of the page the attachment's region lies on.
  CCTextureAtlas* getTextureAtlas(RigRegionAttachment* regionAttachment) const;

 private:
  void initialize();
  void drawDebug();
};

// Fills the quad of a region attachment shown in slot: world corners, texture coordinates and
// the slot's colour (premultiplied by alpha when asked), clamped to bytes. z is left as it is.
void rigRegionAttachmentUpdateQuad(RigRegionAttachment* self, RigSlot* slot, ccQuad* quad, bool premultipliedAlpha);

}  // namespace canvas::extension
