// Where the treatment dog's eyes and muzzle are on the screen, as the tests that keep problems,
// hints and fleas off the face need them: each eye as the circle of its eye white at its open size
// (so the lid counts however far it is shut), the muzzle (nose and mouth) as the ellipse of its
// picture. Read from the skeleton as it stands now.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"

namespace worktest {

// An ellipse in world space (a circle when both radii are equal).
struct FacePart {
  const char* name;
  canvas::CCPoint centre;
  float radiusX, radiusY;

  bool contains(const canvas::CCPoint& p) const {
    const float dx = (p.x - centre.x) / radiusX, dy = (p.y - centre.y) / radiusY;
    return dx * dx + dy * dy < 1;
  }
};

// The region picture of the slot, or null when the slot shows none.
inline RigRegionAttachment* regionOf(const RigSlot* slot) {
  if (!slot || !slot->attachment || slot->attachment->type != RIG_ATTACHMENT_REGION) return nullptr;
  return static_cast<RigRegionAttachment*>(slot->attachment);
}

// The two eyes: the circle round each eye's bone as wide as its eye white's longer side.
inline std::vector<FacePart> dogEyes(canvas::extension::CCSkeletonAnimation* dog) {
  std::vector<FacePart> eyes;
  const struct {
    const char* name;
    const char* slot;
  } kEyes[] = {{"the left eye", "L white area"}, {"the right eye", "R white area"}};
  for (const auto& e : kEyes) {
    const RigSlot* slot = rigSkeletonFindSlot(dog->skeleton, e.slot);
    const RigRegionAttachment* white = regionOf(slot);
    if (!white) continue;
    const float radius =
        std::max(white->width * std::fabs(white->scaleX), white->height * std::fabs(white->scaleY)) / 2;
    const canvas::CCPoint at(slot->bone->worldX, slot->bone->worldY);
    const canvas::CCPoint centre = dog->convertToWorldSpace(at);
    const float worldRadius = dog->convertToWorldSpace(at + canvas::CCPoint(radius, 0)).getDistance(centre);
    eyes.push_back({e.name, centre, worldRadius, worldRadius});
  }
  return eyes;
}

// The muzzle, with the nose and the mouth on it: the ellipse inside its picture's box.
inline std::vector<FacePart> dogMuzzle(canvas::extension::CCSkeletonAnimation* dog) {
  RigSlot* slot = rigSkeletonFindSlot(dog->skeleton, "muzzle");
  RigRegionAttachment* muzzle = regionOf(slot);
  if (!muzzle) return {};
  float corners[8];
  rigRegionAttachmentComputeWorldVertices(muzzle, 0, 0, slot->bone, corners);
  canvas::CCPoint low(1e9f, 1e9f), high(-1e9f, -1e9f);
  for (int i = 0; i < 4; ++i) {
    const canvas::CCPoint p = dog->convertToWorldSpace(canvas::CCPoint(corners[2 * i], corners[2 * i + 1]));
    low = canvas::CCPoint(std::min(low.x, p.x), std::min(low.y, p.y));
    high = canvas::CCPoint(std::max(high.x, p.x), std::max(high.y, p.y));
  }
  return {{"the muzzle", (low + high) * 0.5f, (high.x - low.x) / 2, (high.y - low.y) / 2}};
}

}  // namespace worktest
