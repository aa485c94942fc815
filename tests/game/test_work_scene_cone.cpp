// The neck cone of the cone opening must read as a cone round the dog's head: its front half
// leaves the eyes, the nose and the muzzle free and passes under the chin, and its back half shows
// all round the head, beyond the ears and above the crown. Each dog is drawn on a flat colour
// three times (the dog alone, the cone's front alone, the dog in both halves of the cone) at the
// screen's own pixel size, and the frames are compared.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "test_work_scene_fixture.h"

using namespace canvas;
using canvas::extension::CCSkeleton;
using worktest::WorkSceneTest;

namespace {

constexpr ccColor4B kBackdrop{255, 0, 255, 255};
constexpr int kNeckCone = 2;

struct Frame {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  float pixelsPerPoint = 1;

  // How far the pixel under the design point is from the backdrop (0 where nothing was drawn, -1
  // off the frame).
  int distance(const CCPoint& p) const {
    const int x = static_cast<int>(p.x * pixelsPerPoint), y = static_cast<int>(p.y * pixelsPerPoint);
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return std::max(
        {std::abs(px[0] - kBackdrop.r), std::abs(px[1] - kBackdrop.g), std::abs(px[2] - kBackdrop.b)});
  }
  // The dog's opaque fur and outline.
  bool dogAt(const CCPoint& p) const { return distance(p) >= 96; }
  // Anything drawn, the cone's see-through plastic included.
  bool drawnAt(const CCPoint& p) const { return distance(p) > 24; }
};

// The design-space box of a slot's picture as the dog holds it now.
CCRectangle slotBox(CCSkeleton* dog, const char* slotName) {
  RigSlot* slot = rigSkeletonFindSlot(dog->skeleton, slotName);
  if (!slot || !slot->attachment || slot->attachment->type != RIG_ATTACHMENT_REGION) return CCRectangle();
  float v[8];
  rigRegionAttachmentComputeWorldVertices(static_cast<RigRegionAttachment*>(slot->attachment), 0, 0,
                                          slot->bone, v);
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (int i = 0; i < 4; ++i) {
    const CCPoint p = dog->convertToWorldSpace(CCPoint(v[2 * i], v[2 * i + 1]));
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return CCRectangle(minX, minY, maxX - minX, maxY - minY);
}

CCPoint centreOf(const CCRectangle& r) {
  return CCPoint((r.getMinX() + r.getMaxX()) / 2, (r.getMinY() + r.getMaxY()) / 2);
}

class ConeFit : public WorkSceneTest, public ::testing::WithParamInterface<gametest::DeviceScreen> {
 protected:
  // Shows only the given nodes of the scene (the dog's own children hidden) and draws one frame.
  Frame drawOnly(std::initializer_list<CCNode*> shown, const std::string& shotName) {
    CCArray* children = work->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      child->setVisible(child == backdrop_ || std::find(shown.begin(), shown.end(), child) != shown.end());
    }
    if (CCArray* onDog = work->dogSkeleton->getChildren())
      for (unsigned int i = 0; i < onDog->count(); ++i)
        static_cast<CCNode*>(onDog->objectAtIndex(i))->setVisible(false);
    tick();
    Frame f;
    f.width = screen().pixelWidth;
    f.height = screen().pixelHeight;
    f.pixelsPerPoint = f.width / visibleSize().width;
    EXPECT_TRUE(view()->context()->readPixels(0, 0, f.width, f.height, f.pixels));
    if (const char* folder = std::getenv("CONE_FIT_SHOTS"))
      savePng(std::string(folder) + "/" + shotName + "-" + screen().name + ".png");
    return f;
  }

  CCNode* backdrop_ = nullptr;  // owned by the scene
};

TEST_P(ConeFit, TheConeGoesRoundTheHeadAndLeavesTheFaceFree) {
  openVisitScreen(GetParam());
  std::ostringstream faults;
  for (int dog = 1; dog <= 8; ++dog) {
    newVisit(dog, kNeckCone);
    work->dogSkeleton->update(1.6f);  // the dog sinks into its sleepy breathing, as while the child plays
    CCNode* back = work->getChildByTag(WorkScene::TAG_CONE_BACK);
    CCNode* front = work->getChildByTag(WorkScene::TAG_CONE_FRONT);
    ASSERT_TRUE(back && front);
    backdrop_ = CCLayerColor::create(kBackdrop);
    work->addChild(backdrop_, -1000);
    CCSkeleton* skeleton = work->dogSkeleton;
    const std::string name = "dog" + std::to_string(dog);
    const Frame dogAlone = drawOnly({skeleton}, name + "-alone");
    const Frame frontAlone = drawOnly({front}, name + "-cone-front");
    const Frame dressed = drawOnly({skeleton, back, front}, name + "-in-cone");
    const std::string where = "\ndog " + std::to_string(dog) + " on " + GetParam().name + ": ";

    // The face: no plastic over the eye whites, the nose or the muzzle.
    for (const char* part : {"L white area", "R white area", "nose", "muzzle"}) {
      const CCRectangle box = slotBox(skeleton, part);
      ASSERT_GT(box.size.width, 0) << part;
      int covered = 0;
      const float step = 1 / dressed.pixelsPerPoint;
      for (float x = box.getMinX(); x <= box.getMaxX(); x += step)
        for (float y = box.getMinY(); y <= box.getMaxY(); y += step)
          if (dogAlone.dogAt(CCPoint(x, y)) && frontAlone.drawnAt(CCPoint(x, y))) ++covered;
      if (covered) faults << where << "the cone's front covers the " << part << " (" << covered << " pixels)";
    }

    // Under the chin: going down from the muzzle's lower edge, the front's rim crosses the neck.
    const CCRectangle muzzle = slotBox(skeleton, "muzzle");
    bool rimUnderChin = false;
    for (float d = 0; d < 120 && !rimUnderChin; d += 0.5f)
      rimUnderChin =
          frontAlone.drawnAt(CCPoint((muzzle.getMinX() + muzzle.getMaxX()) / 2, muzzle.getMinY() - d));
    if (!rimUnderChin) faults << where << "no rim under the chin";

    // Round the head: out from the head's middle, past the last of the dog, the cone shows for at
    // least a band's width before the backdrop does, from either side over the top.
    const CCPoint head = centreOf(slotBox(skeleton, "head"));
    for (int degrees = 0; degrees <= 180; degrees += 15) {
      const float a = static_cast<float>(degrees) * 3.14159265f / 180;
      const CCPoint dir(std::cos(a), std::sin(a));
      float edge = 0;
      for (float r = 0; r < 400; r += 0.5f) {
        const CCPoint p = head + dir * r;
        if (dogAlone.distance(p) < 0) break;
        if (dogAlone.dogAt(p)) edge = r;
      }
      int shown = 0;
      for (float r = edge + 1; r <= edge + 9; r += 1) shown += dressed.drawnAt(head + dir * r) ? 1 : 0;
      if (shown < 9)
        faults << where << "no cone beyond the dog at " << degrees << " degrees (the dog ends " << edge
               << " points from the head's middle)";
    }
  }
  EXPECT_TRUE(faults.str().empty()) << faults.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, ConeFit,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136,
                                           gametest::kTablet1536x2048),
                         [](const auto& info) { return std::string("screen") + info.param.name; });

}  // namespace
