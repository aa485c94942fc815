// Where the treatment scene puts a problem or points a hint, the drawn dog must be: every point of
// the five body-problem pools (lowered with the problem layer), dog 3's own points, the x-ray
// breaks' casts, the ear the otoscope looks for and the syringe's hint and target (on the body, not
// on an eye). No problem drawn at a pool's point reaches an eye, open or shut: a splinter or a
// shard does not go in an eye or its lid. Each dog is drawn alone on a flat colour, once per screen
// at the screen's own pixel size, and every point is looked up in that one frame. The x-ray's film
// is held against the same frame: its bones lie inside the dog, in its head, body and front legs,
// and the breaks it finds lie on a leg bone.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/ScreenFlags.h"
#include "dog_face.h"
#include "game/ProblemPools.h"
#include "test_work_scene_fixture.h"

using namespace canvas;
using worktest::WorkSceneTest;

namespace {

struct Spot {
  std::string name;
  float x, y;                     // fractions of the visible size
  bool lowered;                   // in the problem layer, which set-up lowers
  bool offTheEyes = false;        // a needle goes in there
  const char* picture = nullptr;  // the problem drawn there, which must reach no eye
  float pictureScale = 1;
};

// Nearer than this to an eye's centre is on the eye (about the width of the eye whites).
constexpr float kEyeReach = 30;

// The points of one dog (1..8) on the current screen shape.
std::vector<Spot> spotsFor(int dog) {
  // The game's own pools, so that a point changed there is checked here.
  const bool dog3 = dog == 3;
  const ProblemPools::Pool a = ProblemPools::splinters(dog3), b = ProblemPools::glass(),
                           cd = ProblemPools::spots(dog3), e = ProblemPools::rash();
  std::vector<Spot> spots;
  const struct {
    const char* name;
    const ProblemPools::Pool* pool;
    const char* picture;
    float scale;
  } pools[] = {{"splinters (A)", &a, "doc_work_body_splinter.png", 1},
               {"glass (B)", &b, "pc_work_body_glass.png", 1},
               {"sore and flea spots (C, D)", &cd, "pc_work_body_cut.png", 1},
               {"rash (E)", &e, "pc_work_body_rash.png", 0.7f}};
  for (const auto& pool : pools)
    for (size_t i = 0; i < pool.pool->size(); ++i)
      spots.push_back({std::string(pool.name) + " point " + std::to_string(i + 1), (*pool.pool)[i].x,
                       (*pool.pool)[i].y, true, false, pool.picture, pool.scale});
  // The casts stand where the x-ray finds a break, in the problem layer too.
  const bool tall = isTallPhone;
  if (isTabletLayout) {
    spots.push_back({"cast on the right leg", 0.405f, 0.478f, true});
    spots.push_back({"cast on the left leg", 0.722f, 0.478f, true});
  } else {
    spots.push_back({"cast on the right leg", 0.375f, 0.478f, true});
    spots.push_back({"cast on the left leg", 0.76f, 0.479f, true});
  }
  spots.push_back({"the ear (otoscope)", 0.8f, 0.8f, false});
  spots.push_back({"the syringe's hint", 0.7f, 0.55f, false, true});
  if (isTabletLayout)
    spots.push_back({"the syringe's target", 0.72f, 0.545f, false, true});
  else
    spots.push_back({"the syringe's target", 0.75f, tall ? 0.53f : 0.51f, false, true});
  return spots;
}

class DogFit : public WorkSceneTest, public ::testing::WithParamInterface<gametest::DeviceScreen> {
 protected:
  static constexpr ccColor4B kBackdrop{255, 0, 255, 255};

  // Builds the visit as the game does, leaves only the dog on a flat colour, in the pose it holds
  // while the child plays (sunk into its sleepy breathing), and draws that one frame.
  void drawDogAlone(int dog) {
    selectedDogIndex = dog;
    selectedProblemKind = 1;
    CCScene* scene = WorkScene::scene();
    work = static_cast<WorkScene*>(scene->getChildren()->objectAtIndex(0));
    CCArray* children = work->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (child != work->dogSkeleton) child->setVisible(false);
    }
    if (CCArray* onDog = work->dogSkeleton->getChildren())
      for (unsigned int i = 0; i < onDog->count(); ++i)
        static_cast<CCNode*>(onDog->objectAtIndex(i))->setVisible(false);
    work->addChild(CCLayerColor::create(kBackdrop), -1000);
    work->dogSkeleton->update(1.6f);
    director()->replaceScene(scene);
    tick();
    const CCExtent size = visibleSize();
    width_ = screen().pixelWidth;
    height_ = screen().pixelHeight;
    ASSERT_TRUE(view()->context()->readPixels(0, 0, width_, height_, frame_));
    if (const char* folder = std::getenv("DOG_FIT_SHOTS"))
      savePng(std::string(folder) + "/dog" + std::to_string(dog) + "-" + screen().name + ".png");
    pixelsPerPoint_ = width_ / size.width;
  }

  // The dog covers the point when the pixel there and the pixels 3 points around it are opaque dog:
  // far from the backdrop's colour in some channel.
  bool onDog(const CCPoint& p) const {
    const float r = 3;
    const CCPoint around[] = {{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}};
    for (const CCPoint& d : around) {
      const int x = static_cast<int>((p.x + d.x) * pixelsPerPoint_),
                y = static_cast<int>((p.y + d.y) * pixelsPerPoint_);
      if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
      const uint8_t* px = &frame_[(static_cast<size_t>(y) * width_ + x) * 4];
      const int distance = std::max(
          {std::abs(px[0] - kBackdrop.r), std::abs(px[1] - kBackdrop.g), std::abs(px[2] - kBackdrop.b)});
      if (distance < 96) return false;
    }
    return true;
  }

  // True when the point lies within kEyeReach of either eye as the dog holds them now.
  bool onAnEye(const CCPoint& p) const {
    for (const char* name : {"Left eye", "Right eye"}) {
      const RigBone* eye = work->dogSkeleton->findBone(name);
      if (!eye) continue;
      const CCPoint centre = work->dogSkeleton->convertToWorldSpace(CCPoint(eye->worldX, eye->worldY));
      if (centre.getDistance(p) < kEyeReach) return true;
    }
    return false;
  }

  // True when a picture whose farthest pixel lies `reach` points from the point overlaps either eye
  // at its open size, which takes in the lid that shuts over it: the eye white's circle round the
  // eye's bone, however far the lid is down now.
  bool reachesAnEye(const CCPoint& p, float reach) const {
    for (const worktest::FacePart& eye : worktest::dogEyes(work->dogSkeleton))
      if (eye.centre.getDistance(p) < eye.radiusX + reach) return true;
    return false;
  }

  // How far the picture reaches from its middle, in points: half its longer side as drawn.
  static float pictureReach(const char* picture, float scale) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(picture);
    if (!frame) return 0;
    const CCExtent size = frame->getOriginalSize();
    return std::max(size.width, size.height) * scale / 2;
  }

  // Draws the x-ray's film as the game draws it into the reveal, with or without the finding, but
  // with the window opened over the whole screen; keeps the dog's frame for onDog.
  void drawFilm(bool withFinding) {
    work->dogSkeleton->setVisible(false);
    work->xrayReveal->setVisible(true);
    work->xrayHasImage = withFinding;
    work->xrayBrush->setScale(1000);
    work->drawXrayReveal();
    tick();
    ASSERT_TRUE(view()->context()->readPixels(0, 0, width_, height_, film_));
    if (const char* folder = std::getenv("DOG_FIT_SHOTS"))
      savePng(std::string(folder) + "/film" + (withFinding ? "-finding-" : "-") + screen().name + ".png");
    work->xrayReveal->setVisible(false);
    work->dogSkeleton->setVisible(true);
  }

  const uint8_t* filmPixel(int x, int y) const { return &film_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  // Bones glow bluish white (their pale blue rim included) on the deep blue film.
  bool boneAt(int x, int y) const {
    const uint8_t* px = filmPixel(x, y);
    return px[1] >= 150 && px[2] >= 180;
  }
  // Some bone pixel within `reach` points of the point.
  bool boneNear(const CCPoint& p, float reach = 3) const {
    const int r = static_cast<int>(reach * pixelsPerPoint_);
    const int cx = static_cast<int>(p.x * pixelsPerPoint_), cy = static_cast<int>(p.y * pixelsPerPoint_);
    for (int y = std::max(0, cy - r); y <= std::min(height_ - 1, cy + r); ++y)
      for (int x = std::max(0, cx - r); x <= std::min(width_ - 1, cx + r); ++x)
        if (boneAt(x, y)) return true;
    return false;
  }
  // The share of the film's bone pixels that lie off the dog's frame.
  double boneOffTheDog() const {
    size_t bone = 0, off = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (!boneAt(x, y)) continue;
        ++bone;
        const uint8_t* px = &frame_[(static_cast<size_t>(y) * width_ + x) * 4];
        if (px[0] == kBackdrop.r && px[1] == kBackdrop.g && px[2] == kBackdrop.b) ++off;
      }
    return bone ? static_cast<double>(off) / bone : 1.0;
  }

  std::vector<uint8_t> frame_, film_;
  int width_ = 0, height_ = 0;
  float pixelsPerPoint_ = 1;
};

TEST_P(DogFit, EveryProblemAndHintPointLiesOnEveryDog) {
  openVisitScreen(GetParam());
  runScene(CCScene::create());
  std::ostringstream misses;
  int missed = 0;
  for (int dog = 1; dog <= 8; ++dog) {
    drawDogAlone(dog);
    const CCExtent size = visibleSize();
    const std::vector<Spot> spots = spotsFor(dog);
    int on = 0;
    std::ostringstream list;
    for (const Spot& s : spots) {
      CCPoint p(s.x * size.width, s.y * size.height);
      if (s.lowered) p = work->problemLayer->convertToWorldSpace(p);
      bool eye = s.offTheEyes && onAnEye(p);
      if (s.picture) {
        const float reach = pictureReach(s.picture, s.pictureScale);
        EXPECT_GT(reach, 0) << s.picture << " is in no sheet";
        eye = eye || reachesAnEye(p, reach);
      }
      if (onDog(p) && !eye) {
        ++on;
      } else {
        list << "\n  " << s.name << " (" << s.x << " W, " << s.y << " H) at (" << p.x << ", " << p.y << ")"
             << (eye ? " is on an eye" : "");
        ++missed;
      }
    }
    if (on != static_cast<int>(spots.size()))
      misses << "\ndog " << dog << " on " << GetParam().name << ": " << on << " of " << spots.size()
             << " points on the dog; off it:" << list.str();
  }
  EXPECT_EQ(missed, 0) << misses.str();
}

// Where the film must show a bone, from the dog's bones as it lies breathing: a point of a bone
// and an offset from it in points.
struct BonePoint {
  const char* what;
  const char* bone;
  float dx, dy;
};
const BonePoint kBonePoints[] = {
    {"the skull between the eyes", "head", 0, 0},
    {"the skull's crown", "head", 0, 55},
    {"the skull's cheek (left)", "head", -45, 5},
    {"the skull's cheek (right)", "head", 45, 5},
    {"the spine in the chest", "body", 0, 0},
    {"the spine low in the body", "body", 0, -70},
    {"the left forearm", "paw L", 1, 45},
    {"the right forearm", "paw R", -1, 45},
    {"the left paw", "paw L", 0, 0},
    {"the right paw", "paw R", 0, 0},
};

TEST_P(DogFit, TheXrayFilmShowsTheDogsBonesAndItsFindings) {
  openVisitScreen(GetParam());
  runScene(CCScene::create());
  std::ostringstream misses;
  // One visit for each kind of finding: the break of the right leg (left of the screen's middle),
  // of the left leg, and a swallowed toy.
  const char* const kinds[] = {"the right leg's break", "the left leg's break", "the toy"};
  for (int kind = 0; kind < 3; ++kind) {
    bool drawn = false;
    for (uint32_t seed = 1; seed < 100 && !drawn; ++seed) {
      seedRandom(seed);
      drawDogAlone(1);
      const float x = work->bandageBody->getPositionX();
      const int found = !work->hasXrayFinding ? 2 : (x < 0.5f * visibleSize().width ? 0 : 1);
      drawn = found == kind;
    }
    ASSERT_TRUE(drawn) << kinds[kind];
    drawFilm(false);
    if (kind == 0) {
      for (const BonePoint& b : kBonePoints) {
        const RigBone* bone = work->dogSkeleton->findBone(b.bone);
        ASSERT_NE(bone, nullptr) << b.bone;
        const CCPoint p =
            work->dogSkeleton->convertToWorldSpace(CCPoint(bone->worldX, bone->worldY)) + CCPoint(b.dx, b.dy);
        if (!boneNear(p)) misses << "\n  no bone at " << b.what << " (" << p.x << ", " << p.y << ")";
      }
      const double off = boneOffTheDog();
      if (off > 0.01) misses << "\n  " << off * 100 << "% of the film's bone lies off the dog";
    }
    // The screen finds the finding where its marker is, in the problem layer's own coordinates,
    // which the reveal shares with the scene: a break shows on a leg bone, a toy on the body.
    const CCPoint marker = work->bandageBody->getPosition();
    if (kind < 2) {
      if (!boneNear(marker))
        misses << "\n  " << kinds[kind] << " at (" << marker.x << ", " << marker.y << ") is on no bone";
      // The broken bone drawn over the film follows the film's bone, and glows red round the crack.
      const std::vector<uint8_t> plain = film_;
      drawFilm(true);
      size_t added = 0, astray = 0, red = 0;
      const float reach = 4 * pixelsPerPoint_, glow = 20 * pixelsPerPoint_;
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
          const uint8_t* px = filmPixel(x, y);
          const CCPoint at(x / pixelsPerPoint_, y / pixelsPerPoint_);
          if (at.getDistance(marker) * pixelsPerPoint_ < glow && px[0] > 150 && px[0] > px[2] + 40) ++red;
          const uint8_t* was = &plain[(static_cast<size_t>(y) * width_ + x) * 4];
          if (!boneAt(x, y) || (was[1] >= 150 && was[2] >= 180)) continue;
          ++added;
          bool near = false;
          for (int dy = -int(reach); dy <= int(reach) && !near; ++dy)
            for (int dx = -int(reach); dx <= int(reach) && !near; ++dx) {
              const int u = x + dx, v = y + dy;
              if (u < 0 || v < 0 || u >= width_ || v >= height_) continue;
              const uint8_t* q = &plain[(static_cast<size_t>(v) * width_ + u) * 4];
              near = q[1] >= 150 && q[2] >= 180;
            }
          if (!near) ++astray;
        }
      if (added == 0 || astray > added / 50)
        misses << "\n  " << kinds[kind] << ": " << astray << " of " << added
               << " pixels of its bone lie off the film's bones";
      if (red < 20) misses << "\n  " << kinds[kind] << " does not glow red at its marker";
    } else {
      for (const CCPoint d :
           {CCPoint(0, 0), CCPoint(-25, 0), CCPoint(25, 0), CCPoint(0, -25), CCPoint(0, 25)})
        if (!onDog(marker + d))
          misses << "\n  the toy at (" << marker.x << ", " << marker.y << ") is not on the body";
    }
  }
  EXPECT_TRUE(misses.str().empty()) << GetParam().name << ":" << misses.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, DogFit,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136,
                                           gametest::kTablet1536x2048),
                         [](const auto& info) { return std::string("screen") + info.param.name; });

}  // namespace
