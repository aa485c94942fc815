// The fleas of the opening fleas problem on the three screen shapes: they hop on the dog's coat,
// not on the floor round it nor on its eyes, nose and mouth; while the child sprays, the arrow
// points at fleas on the coat; and a child who sprays the dog all over (and nowhere else) washes
// every one of them off and ends the problem.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bridge/ScreenFlags.h"
#include "dog_face.h"
#include "game/QFProgressTimer.h"
#include "test_work_scene_tools.h"

using namespace canvas;
using worktest::childrenTagged;
using worktest::fingerFor;
using worktest::worldPosition;

namespace {

constexpr ccColor4B kBackdrop{255, 0, 255, 255};

bool isBackdrop(const uint8_t* px) {
  return std::abs(px[0] - kBackdrop.r) <= 2 && std::abs(px[1] - kBackdrop.g) <= 2 &&
         std::abs(px[2] - kBackdrop.b) <= 2;
}

// Draws the opening's fleas with and without their pictures, on the dog alone or in the room.
struct FleaFrames : worktest::WorkToolTest {
  std::vector<CCParticleSystem*> emitters() {
    return childrenTagged<CCParticleSystem>(work->dogSkeleton, {WorkScene::TAG_WASH_FLEAS});
  }
  void showFleas(bool shown) {
    for (CCParticleSystem* e : emitters()) e->setVisible(shown);
  }

  // Leaves the dog, with what stands on it, alone on a flat colour (the room, the tools, the card
  // and the buttons hidden) and gives back what it hid.
  std::vector<CCNode*> paintOutTheRoom() {
    std::vector<CCNode*> hidden;
    CCArray* children = work->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (child == work->dogSkeleton || !child->isVisible()) continue;
      child->setVisible(false);
      hidden.push_back(child);
    }
    backdrop_ = CCLayerColor::create(kBackdrop);
    work->addChild(backdrop_, -1000);
    return hidden;
  }
  void bringBackTheRoom(const std::vector<CCNode*>& hidden) {
    work->removeChild(backdrop_, true);
    for (CCNode* node : hidden) node->setVisible(true);
  }

  // Draws the scene as it stands (the clock does not move) and reads the frame back.
  std::vector<uint8_t> drawFrame(const std::string& shotName) {
    director()->drawScene();
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(view()->context()->readPixels(0, 0, screen().pixelWidth, screen().pixelHeight, pixels));
    shot(shotName);
    return pixels;
  }

  // Draws the dog alone, without the fleas, and keeps that frame for onTheDog.
  void drawTheDogAlone(const std::string& shotName) {
    const std::vector<CCNode*> hidden = paintOutTheRoom();
    showFleas(false);
    dogFrame_ = drawFrame(shotName);
    pixelsPerPoint_ = static_cast<float>(screen().pixelWidth) / W();
    showFleas(true);
    bringBackTheRoom(hidden);
  }
  // The drawn dog covers the point and the points `margin` round it.
  bool onTheDog(const CCPoint& p, float margin = 0) const {
    const CCPoint around[] = {{0, 0}, {margin, 0}, {-margin, 0}, {0, margin}, {0, -margin}};
    for (const CCPoint& d : around) {
      const int x = static_cast<int>((p.x + d.x) * pixelsPerPoint_),
                y = static_cast<int>((p.y + d.y) * pixelsPerPoint_);
      if (x < 0 || y < 0 || x >= screen().pixelWidth || y >= screen().pixelHeight) return false;
      if (isBackdrop(&dogFrame_[(static_cast<size_t>(y) * screen().pixelWidth + x) * 4])) return false;
    }
    return true;
  }

  CCLayerColor* backdrop_ = nullptr;  // retained by the scene while it is up
  std::vector<uint8_t> dogFrame_;
  float pixelsPerPoint_ = 1;
};

struct OpeningFleas : FleaFrames, ::testing::WithParamInterface<gametest::DeviceScreen> {
  // Dog 1 with the fleas; the particles draw from the C library's rand, seeded here so that a
  // test sees the same fleas whatever ran before it.
  void SetUp() override {
    std::srand(45);
    startVisit(GetParam(), 1, 5);
  }
};

}  // namespace

// With the room painted out, each frame from 8 s to 11.5 s into the visit is drawn with the fleas
// and without them: of the room's pixels (the flat colour without the fleas), the fleas may cover
// at most 0.3 %.
TEST_P(OpeningFleas, FleasStayOnTheDogsCoat) {
  paintOutTheRoom();
  advance(8.0);
  std::ostringstream report;
  double worst = 0;
  for (int step = 0; step < 8; ++step) {
    const std::string name = std::string("opening_fleas_") + GetParam().name + "_" + std::to_string(step);
    const std::vector<uint8_t> withFleas = drawFrame(name);
    showFleas(false);
    const std::vector<uint8_t> without = drawFrame(name + "_bare");
    showFleas(true);
    size_t room = 0, covered = 0;
    for (size_t i = 0; i < without.size(); i += 4) {
      if (!isBackdrop(&without[i])) continue;
      ++room;
      if (!isBackdrop(&withFleas[i])) ++covered;
    }
    ASSERT_GT(room, 0u);
    const double share = 100.0 * static_cast<double>(covered) / static_cast<double>(room);
    report << "\n  at " << 8.0 + 0.5 * step << " s: " << share << " %";
    worst = std::max(worst, share);
    advance(0.5);
  }
  EXPECT_LE(worst, 0.3) << GetParam().name << ": fleas on the room beside the dog" << report.str();
}

// The child sprays the dog all over and nowhere else: the spray's nozzle, where its mist comes out
// and where the wash looks for fleas, passes over every part of the drawn dog at least 10 points in
// from its outline, row by row at half the spray's reach, and never over the floor. Every flea is
// washed off, the problem ends and the bar fills.
TEST_P(OpeningFleas, SprayingTheDogAllOverWashesEveryFleaOff) {
  advance(0.6);  // the spray has come in
  drawTheDogAlone(std::string("opening_fleas_dog_") + GetParam().name);
  CCSprite* spray = static_cast<CCSprite*>(work->toolLayer->getChildByTag(WorkScene::TAG_WASH_SPRAY));
  ASSERT_NE(spray, nullptr);
  CCPoint finger = spray->getPosition();
  touchDown(finger.x, finger.y);
  ASSERT_EQ(work->heldItem, spray);
  const float step = (isShortPhone ? 30.0f : 60.0f) / 2;
  int sprayed = 0;
  for (float y = step / 2; y < H(); y += step)
    for (float x = step / 2; x < W(); x += step) {
      if (!onTheDog(CCPoint(x, y), 10)) continue;
      finger = fingerFor(spray, 0.95f, 0.95f, CCPoint(x, y));
      moveTo(finger);
      ++sprayed;
    }
  EXPECT_GT(sprayed, 40);
  for (CCParticleSystem* e : emitters())
    ADD_FAILURE() << "fleas left at (" << worldPosition(e).x << ", " << worldPosition(e).y << ")";
  EXPECT_EQ(work->washFleasHit, 6);
  tick();
  EXPECT_FALSE(work->firstProblemOnShow());
  release(finger);
  advance(1.5);
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), 100);
  EXPECT_EQ(work->firstProblemKind, -1);
}

// While the child holds the spray, the arrow points at fleas on the dog's coat, clear of its eyes
// and its muzzle. Spraying where it points, pick-up after pick-up, washes every flea off.
TEST_P(OpeningFleas, WhileSprayingTheArrowPointsAtFleasOnTheCoat) {
  advance(0.6);  // the spray has come in
  drawTheDogAlone(std::string("opening_fleas_arrow_dog_") + GetParam().name);
  std::vector<worktest::FacePart> face = worktest::dogEyes(work->dogSkeleton);
  const std::vector<worktest::FacePart> muzzle = worktest::dogMuzzle(work->dogSkeleton);
  face.insert(face.end(), muzzle.begin(), muzzle.end());
  ASSERT_EQ(face.size(), 3u);

  CCSprite* spray = static_cast<CCSprite*>(work->toolLayer->getChildByTag(WorkScene::TAG_WASH_SPRAY));
  ASSERT_NE(spray, nullptr);
  for (int pickUp = 1; pickUp <= 6 && !emitters().empty(); ++pickUp) {
    SCOPED_TRACE("pick-up " + std::to_string(pickUp));
    const CCPoint at = spray->getPosition();
    touchDown(at.x, at.y);
    ASSERT_EQ(work->heldItem, spray);
    ASSERT_TRUE(work->hintArrow->isVisible());
    const CCPoint pointed = work->hintArrow->getPosition();
    EXPECT_TRUE(onTheDog(pointed, 10))
        << "the arrow points off the dog at (" << pointed.x << ", " << pointed.y << ")";
    for (const worktest::FacePart& part : face)
      EXPECT_FALSE(part.contains(pointed))
          << "the arrow points at " << part.name << " (" << pointed.x << ", " << pointed.y << ")";
    const size_t before = emitters().size();
    const CCPoint finger = fingerFor(spray, 0.95f, 0.95f, pointed);
    moveTo(finger);
    EXPECT_LT(emitters().size(), before) << "no fleas where the arrow points";
    release(finger);
    tick();
  }
  EXPECT_TRUE(emitters().empty());
  EXPECT_EQ(work->washFleasHit, 6);
}

INSTANTIATE_TEST_SUITE_P(Screens, OpeningFleas,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136,
                                           gametest::kTablet1536x2048),
                         [](const auto& info) { return std::string("screen") + info.param.name; });

namespace {

// A dog with the opening fleas on one screen.
using ScreenAndDog = std::tuple<gametest::DeviceScreen, int>;

struct FleasOffTheFace : FleaFrames, ::testing::WithParamInterface<ScreenAndDog> {
  void SetUp() override {
    std::srand(4);
    startVisit(std::get<0>(GetParam()), std::get<1>(GetParam()), 5);
  }
  std::string name() const {
    return std::string(std::get<0>(GetParam()).name) + "_dog" + std::to_string(std::get<1>(GetParam()));
  }
};

// The share of the part's pixels that differ between the two frames.
double coveredShare(const worktest::FacePart& part, const std::vector<uint8_t>& with,
                    const std::vector<uint8_t>& without, int width, int height, float pixelsPerPoint) {
  size_t inside = 0, covered = 0;
  const int x0 = std::max(0, static_cast<int>((part.centre.x - part.radiusX) * pixelsPerPoint));
  const int x1 = std::min(width - 1, static_cast<int>((part.centre.x + part.radiusX) * pixelsPerPoint));
  const int y0 = std::max(0, static_cast<int>((part.centre.y - part.radiusY) * pixelsPerPoint));
  const int y1 = std::min(height - 1, static_cast<int>((part.centre.y + part.radiusY) * pixelsPerPoint));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!part.contains(CCPoint((x + 0.5f) / pixelsPerPoint, (y + 0.5f) / pixelsPerPoint))) continue;
      ++inside;
      const size_t i = (static_cast<size_t>(y) * width + x) * 4;
      for (int c = 0; c < 3; ++c)
        if (std::abs(with[i + c] - without[i + c]) > testsupport::kPixelTolerance) {
          ++covered;
          break;
        }
    }
  return inside ? 100.0 * static_cast<double>(covered) / static_cast<double>(inside) : 0;
}

}  // namespace

// Every quarter second from 1 s to 6 s into the visit, each frame is drawn with the fleas and
// without them: no flea may cover more than 1 % of either eye, nor of the muzzle with the nose and
// the mouth, at any of those moments.
TEST_P(FleasOffTheFace, NoFleaCrossesAnEyeOrTheMuzzle) {
  paintOutTheRoom();
  advance(1.0);
  const int width = screen().pixelWidth, height = screen().pixelHeight;
  const float pixelsPerPoint = static_cast<float>(width) / W();
  std::ostringstream report;
  double worst = 0;
  for (int step = 0; step <= 20; ++step) {
    const std::string shotName = "fleas_face_" + name() + "_" + std::to_string(step);
    const std::vector<uint8_t> withFleas = drawFrame(shotName);
    showFleas(false);
    const std::vector<uint8_t> without = drawFrame(shotName + "_bare");
    showFleas(true);
    std::vector<worktest::FacePart> face = worktest::dogEyes(work->dogSkeleton);
    ASSERT_EQ(face.size(), 2u);
    const std::vector<worktest::FacePart> muzzle = worktest::dogMuzzle(work->dogSkeleton);
    ASSERT_EQ(muzzle.size(), 1u);
    face.push_back(muzzle[0]);
    for (const worktest::FacePart& part : face) {
      const double share = coveredShare(part, withFleas, without, width, height, pixelsPerPoint);
      if (share > 1.0) report << "\n  at " << 1.0 + 0.25 * step << " s: " << share << " % of " << part.name;
      worst = std::max(worst, share);
    }
    advance(0.25);
  }
  EXPECT_LE(worst, 1.0) << name() << ": fleas on the face" << report.str();
}

INSTANTIATE_TEST_SUITE_P(ScreensAndDogs, FleasOffTheFace,
                         ::testing::Combine(::testing::Values(gametest::kPhone320x480,
                                                              gametest::kPhone640x1136,
                                                              gametest::kTablet1536x2048),
                                            ::testing::Values(1, 4, 8)),
                         [](const auto& info) {
                           return std::string("screen") + std::get<0>(info.param).name + "_dog" +
                                  std::to_string(std::get<1>(info.param));
                         });
