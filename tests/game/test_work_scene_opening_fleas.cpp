// The fleas of the opening fleas problem on the three screen shapes: they hop on the dog's coat,
// not on the floor round it, and a child who sprays the dog all over (and nowhere else) washes
// every one of them off and ends the problem.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/ScreenFlags.h"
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

struct OpeningFleas : worktest::WorkToolTest, ::testing::WithParamInterface<gametest::DeviceScreen> {
  // Dog 1 with the fleas; the particles draw from the C library's rand, seeded here so that a
  // test sees the same fleas whatever ran before it.
  void SetUp() override {
    std::srand(45);
    startVisit(GetParam(), 1, 5);
  }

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

  CCLayerColor* backdrop_ = nullptr;  // retained by the scene while it is up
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
  const std::vector<CCNode*> hidden = paintOutTheRoom();
  showFleas(false);
  const std::vector<uint8_t> dog = drawFrame(std::string("opening_fleas_dog_") + GetParam().name);
  showFleas(true);
  bringBackTheRoom(hidden);
  const float pixelsPerPoint = static_cast<float>(screen().pixelWidth) / W();
  auto dogAt = [&](const CCPoint& p) {
    const int x = static_cast<int>(p.x * pixelsPerPoint), y = static_cast<int>(p.y * pixelsPerPoint);
    if (x < 0 || y < 0 || x >= screen().pixelWidth || y >= screen().pixelHeight) return false;
    return !isBackdrop(&dog[(static_cast<size_t>(y) * screen().pixelWidth + x) * 4]);
  };
  auto wellOnTheDog = [&](const CCPoint& p) {
    const float m = 10;
    return dogAt(p) && dogAt(p + CCPoint(m, 0)) && dogAt(p + CCPoint(-m, 0)) && dogAt(p + CCPoint(0, m)) &&
           dogAt(p + CCPoint(0, -m));
  };

  CCSprite* spray = static_cast<CCSprite*>(work->toolLayer->getChildByTag(WorkScene::TAG_WASH_SPRAY));
  ASSERT_NE(spray, nullptr);
  CCPoint finger = spray->getPosition();
  touchDown(finger.x, finger.y);
  ASSERT_EQ(work->heldItem, spray);
  const float step = (isShortPhone ? 30.0f : 60.0f) / 2;
  int sprayed = 0;
  for (float y = step / 2; y < H(); y += step)
    for (float x = step / 2; x < W(); x += step) {
      if (!wellOnTheDog(CCPoint(x, y))) continue;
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

INSTANTIATE_TEST_SUITE_P(Screens, OpeningFleas,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136,
                                           gametest::kTablet1536x2048),
                         [](const auto& info) { return std::string("screen") + info.param.name; });
