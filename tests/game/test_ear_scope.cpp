// The ear-examination scene pushed over a plain scene (with the treatment scene's sheets cached,
// as when the otoscope pushes it): the first frames before the spotlight exists, finding the
// wandering spot with a held finger, five hits with their bar, the taps that must not count, the
// bounce off the box, the pop back 1.4 s after the fifth hit, and what it looks like: on the three
// screen shapes the light shows the ear and the spot, and everything outside it is dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "bridge/IOSWrapper.h"
#include "bridge/IOSWrapper_objc.h"
#include "engine/canvas.h"
#include "game/EarScopeScene.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "host/gl/Surface.h"

using namespace canvas;

namespace {

// A bridge callback that only exists to be stored and forgotten.
class Listener : public iOSBridge::Callbacks::BridgeCallback {};

class EarScopeTest : public gametest::GameTestFixture {
 public:
  // Opens the screen, runs a plain scene underneath and pushes the ear scene over it.
  // The push takes effect at the next frame, which is drawn here.
  void pushEar(const gametest::DeviceScreen& screen, bool sheets = true) {
    openScreen(screen);
    if (sheets) {
      CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pc_work0.plist");
      CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pc_work1.plist");
    }
    below = CCScene::create();
    runScene(below);
    tick();
    earScene = EarScopeScene::scene();
    ASSERT_NE(earScene, nullptr);
    director()->pushScene(earScene);
    ear = static_cast<EarScopeScene*>(earScene->getChildren()->objectAtIndex(0));
    tick();
  }

  // The spot's centre on screen.
  CCPoint spot() { return ear->earBack->convertToWorldSpace(ear->redSpot->getPosition()); }

  // Holds a finger where the spotlight's hole covers the spot, for one frame, then lifts it.
  void findSpot() {
    const CCPoint at = spot() - ear->spotlightOffset;
    touchDown(at.x, at.y);
    tick();
    touchUp(at.x, at.y);
  }

  // Finds the spot, taps it and lets the hit play out until the spot is back and the spotlight
  // has glided back to the centre.
  void hitOnce() {
    findSpot();
    ASSERT_EQ(ear->searchState, EarScopeScene::FOUND);
    tap(spot());
  }

  void shot(const std::string& name) {
    if (const char* folder = std::getenv("WORKSCENE_SHOTS")) savePng(std::string(folder) + "/" + name + ".png");
  }

  CCScene* below = nullptr;     // owned by the director
  CCScene* earScene = nullptr;  // owned by the director
  EarScopeScene* ear = nullptr;
};

TEST_F(EarScopeTest, TouchesBeforeTheSpotlightExistsOnlyCountTheFinger) {
  pushEar(gametest::kPhone320x480);
  ASSERT_EQ(runningScene(), earScene);
  // The first frame after the push, under a finger that was already moving, then a new one.
  touchMove(100, 100);
  touchUp(100, 100);
  touchDown(160, 240);
  touchMove(170, 250);
  EXPECT_TRUE(ear->touching);
  EXPECT_EQ(ear->scopeNode, nullptr);
  tick();
  touchUp(170, 250);
  EXPECT_FALSE(ear->touching);
  EXPECT_EQ(runningScene(), earScene);
}

TEST_F(EarScopeTest, TheSpotCannotBeFoundBeforeTheEarHasFadedIn) {
  pushEar(gametest::kPhone320x480);
  tick();
  touchDown(spot().x, spot().y);
  for (int frame = 0; frame < 28; ++frame) {
    tick();
    EXPECT_LT(ear->redSpot->getOpacity(), 255);
    EXPECT_EQ(ear->searchState, EarScopeScene::SEARCHING);
    if (ear->scopeNode) touchMove(spot().x - ear->spotlightOffset.x, spot().y - ear->spotlightOffset.y);
  }
  touchUp(spot().x, spot().y);
  advance(0.2);
  ASSERT_NE(ear->scopeNode, nullptr);
  EXPECT_EQ(ear->redSpot->getOpacity(), 255);
  // The hole sits half a spotlight above the finger.
  EXPECT_EQ(ear->spotlightOffset.x, 0);
  EXPECT_EQ(ear->spotlightOffset.y, ear->spotlight->getContentSize().width / 2);
  EXPECT_TRUE(log.contains("fullWidth: "));
  // A finger somewhere else does not find it; held over it, it does.
  const CCPoint far = spot().y > 240 ? CCPoint(160, 60) : CCPoint(160, 420);
  touchDown(far.x, far.y);
  tick();
  EXPECT_EQ(ear->searchState, EarScopeScene::SEARCHING);
  touchUp(far.x, far.y);
  findSpot();
  EXPECT_EQ(ear->searchState, EarScopeScene::FOUND);
  EXPECT_TRUE(log.contains("found: 2"));
  // Found, the spot stays put and the spotlight settles on it.
  const CCPoint at = ear->redSpot->getPosition();
  advance(0.6);
  EXPECT_EQ(ear->redSpot->getPosition().x, at.x);
  EXPECT_LT((ear->scopeNode->getPosition() + ear->spotlightOffset).getDistance(spot()), 1.0f);
}

TEST_F(EarScopeTest, TheSearchIsLoggedWhenItsResultChangesNotAtEveryFrame) {
  pushEar(gametest::kPhone320x480);
  advance(0.6);
  ASSERT_NE(ear->scopeNode, nullptr);
  ASSERT_EQ(ear->redSpot->getOpacity(), 255);
  log.clear();
  // Two seconds of a finger searching away from the wandering spot, then over it, then a tap
  // that hits it and the search again after it comes back.
  const auto away = [this] { return spot().y > 240 ? CCPoint(160, 60) : CCPoint(160, 420); };
  touchDown(away().x, away().y);
  for (int frame = 0; frame < 120; ++frame) {
    touchMove(away().x, away().y);
    tick();
    ASSERT_EQ(ear->searchState, EarScopeScene::SEARCHING);
  }
  touchUp(away().x, away().y);
  hitOnce();
  advance(1.5);
  touchDown(away().x, away().y);
  for (int frame = 0; frame < 60; ++frame) {
    touchMove(away().x, away().y);
    tick();
  }
  touchUp(away().x, away().y);
  std::vector<std::string> search;
  for (const std::string& line : log.lines()) {
    if (line.find("found: ") != std::string::npos) search.push_back(line);
  }
  EXPECT_EQ(search, (std::vector<std::string>{"Canvas: found: 0", "Canvas: found: 2", "Canvas: found: 0"}));
}

TEST_F(EarScopeTest, FiveHitsFillTheBarAndThePopComesOnePointFourSecondsAfterTheLast) {
  // The tall phone: its ear picture is not window-sized, so the spot's space is not the screen's.
  pushEar(gametest::kPhone640x1136);
  Listener listener;
  iOSBridge::IOSWrapper::getInstance()->listenForSwipe(&listener);
  advance(0.6);
  QFProgressTimer* bar = ear->progressBar;
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());

  for (int hit = 1; hit <= 5; ++hit) {
    SCOPED_TRACE(hit);
    clearAudio();
    hitOnce();
    EXPECT_EQ(ear->hitsRemaining, 5 - hit);
    EXPECT_EQ(audioCallsOf("playEffect", "laser_1.mp3").size(), 1u);
    EXPECT_EQ(audioCallsOf("playEffect", "vamp_chime_short.mp3").size(), 1u);
    // A second tap while the spot shrinks does not count.
    tick(5);
    tap(spot());
    EXPECT_EQ(ear->hitsRemaining, 5 - hit);
    if (hit < 5) {
      advance(1.0);
      EXPECT_NEAR(bar->getPercentage(), hit * 20.0f, 0.01f);
      EXPECT_EQ(ear->searchState, EarScopeScene::SEARCHING);
      EXPECT_FLOAT_EQ(ear->redSpot->getScale(), 1.0f);
      advance(0.7);  // the spotlight's glide back to the centre
    }
  }
  // The fifth: 0.65 s to the respawn and the fade, then 0.75 s to the pop (each timed sequence
  // starts on the frame after it is run, hence a frame or two more).
  const int framesSinceTap = 5;
  tick(39 - framesSinceTap);
  EXPECT_FALSE(ear->finished);
  tick(3);
  EXPECT_TRUE(ear->finished);
  EXPECT_EQ(ear->scopeNode, nullptr);
  EXPECT_EQ(ear->progressBar, nullptr);
  EXPECT_EQ(ear->spotlight, nullptr);
  // The hint still goes on a tap.
  ASSERT_NE(ear->instruction, nullptr);
  ASSERT_TRUE(ear->instruction->isVisible());
  tap(ear->instruction->getPosition());
  // Other touches and frames after the end do nothing.
  tap(spot());
  touchDown(100, 100);
  touchMove(120, 140);
  touchUp(120, 140);
  tick();
  EXPECT_EQ(ear->hitsRemaining, 0);
  tick(40);  // 1.4 s after the tap, less two frames
  EXPECT_EQ(runningScene(), earScene);
  EXPECT_FALSE(ear->instruction->isVisible());
  EXPECT_NEAR(bar->getPercentage(), 100.0f, 0.01f);  // the bar fills though the scene let go of it
  EXPECT_NE(IOSWrapper_objc::sharedInstance()->latestBridgeCallback(), nullptr);
  tick(6);
  EXPECT_EQ(runningScene(), below);
  EXPECT_EQ(IOSWrapper_objc::sharedInstance()->latestBridgeCallback(), nullptr);
  EXPECT_EQ(director()->getSceneStackCount(), 1u);
}

TEST_F(EarScopeTest, TheSpotBouncesOffOneEdgeAFrameAndRespawnsInsideTheEar) {
  pushEar(gametest::kPhone320x480);
  const CCExtent S = director()->getWinSize();
  // Beyond the right and the top edges at once: only x turns this frame, y the next.
  ear->redSpot->setPosition(CCPoint(0.9f * S.width, 0.9f * S.height));
  ear->spotVelocity = CCPoint(100, 100);
  tick();
  EXPECT_EQ(ear->spotVelocity.x, -100);
  EXPECT_EQ(ear->spotVelocity.y, 100);
  const float dt = 1.0f / 60;
  EXPECT_NEAR(ear->redSpot->getPosition().x, 0.85f * S.width - 100 * dt * 2.5f, 0.01f);
  tick();
  EXPECT_EQ(ear->spotVelocity.y, -100);
  EXPECT_NEAR(ear->redSpot->getPosition().y, 0.85f * S.height - 100 * dt * 2.5f, 0.01f);

  // A respawn lands within 5 % to 95 % of the ear picture.
  const CCExtent& e = ear->earBack->getContentSize();
  for (int i = 0; i < 20; ++i) {
    ear->respawnSpot();
    const CCPoint p = ear->redSpot->getPosition();
    EXPECT_GE(p.x, 0.05f * e.width);
    EXPECT_LE(p.x, 0.95f * e.width);
    EXPECT_GE(p.y, 0.05f * e.height);
    EXPECT_LE(p.y, 0.95f * e.height);
  }
  EXPECT_FALSE(ear->finished);
}

TEST_F(EarScopeTest, ATouchOnTheHintHidesIt) {
  pushEar(gametest::kTablet768x1024);
  ASSERT_NE(ear->instruction, nullptr);
  advance(2.5);
  EXPECT_TRUE(ear->instruction->isVisible());
  const CCPoint hint = ear->instruction->getPosition();
  tap(hint);
  advance(0.5);
  EXPECT_FALSE(ear->instruction->isVisible());
}

TEST_F(EarScopeTest, ATouchOnTheHintHidesItBeforeTheSpotlightExists) {
  pushEar(gametest::kTablet768x1024);
  ASSERT_NE(ear->instruction, nullptr);
  advance(0.4);
  ASSERT_EQ(ear->scopeNode, nullptr) << "still the first half second";
  ASSERT_TRUE(ear->instruction->isVisible());
  tap(ear->instruction->getPosition());
  advance(0.5);
  EXPECT_FALSE(ear->instruction->isVisible());
}

TEST_F(EarScopeTest, WithoutTheTreatmentSheetsThereIsNoHintAndTheGameStillPlays) {
  pushEar(gametest::kPhone640x1136, false);
  EXPECT_EQ(ear->instruction, nullptr);
  advance(0.6);
  tap(160, 60);
  hitOnce();
  EXPECT_EQ(ear->hitsRemaining, 4);
}

TEST_F(EarScopeTest, TheEarShowsThroughTheHoleAndTheRestIsDark) {
  pushEar(gametest::kPhone320x480);
  advance(0.6);
  findSpot();
  advance(0.6);
  shot("ear_found");
  // Far from the hole all is dark; in the hole's middle the ear (or its spot) shows.
  const CCPoint hole = ear->scopeNode->getPosition() + ear->spotlightOffset;
  const CCPoint far(hole.x < 160 ? 300 : 20, hole.y < 240 ? 460 : 20);
  EXPECT_TRUE(rgbNear(far.x, far.y, {0, 0, 0}));
  const testsupport::Rgba middle = pixelAt(hole.x + 12, hole.y + 12);
  EXPECT_GT(middle[0], 120);  // the ear's pink or the spot's red
  tap(spot());
  advance(0.1);
  shot("ear_hit");
}

// ---- Playing by looking, on the three screen shapes -------------------------------------------

class EarScopeLook : public EarScopeTest, public ::testing::WithParamInterface<gametest::DeviceScreen> {
 public:
  // The spot's own colour: the middle of its picture.
  std::array<int, 3> spotColour() {
    CCImage picture;
    EXPECT_TRUE(picture.initWithImageFile(CCFileUtils::sharedFileUtils()->fullPathForFilename("ear_inner_red_spot.png").c_str()));
    const int w = picture.getWidth(), h = picture.getHeight();
    const unsigned char* p = picture.getData() + ((h / 2) * w + w / 2) * 4;
    return {p[0], p[1], p[2]};
  }

  // The last frame, read back once (a pixel at a time is slow on the big tablet).
  void grab() {
    host::Surface* surface = view()->context();
    frameWidth = surface->pixelWidth();
    frameHeight = surface->pixelHeight();
    ASSERT_TRUE(surface->readPixels(0, 0, frameWidth, frameHeight, frame));
  }

  // The grabbed pixel under a design point (GL coordinates), as pixelAt maps it.
  testsupport::Rgba grabbed(float x, float y) {
    CCEGLView* glView = CCEGLView::sharedOpenGLView();
    const CCRectangle& viewport = glView->getViewPortRect();
    const int px = static_cast<int>(x * glView->getScaleX() + viewport.origin.x);
    const int py = static_cast<int>(y * glView->getScaleY() + viewport.origin.y);
    if (px < 0 || py < 0 || px >= frameWidth || py >= frameHeight) return {-1, -1, -1, -1};
    const uint8_t* p = frame.data() + (static_cast<size_t>(py) * frameWidth + px) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  // Widgets drawn over the darkness on purpose: the progress bar and, while it shows, the hint.
  bool onWidget(const CCPoint& p) {
    std::vector<CCRectangle> boxes;
    if (ear->progressBar) boxes.push_back(ear->progressBar->boundingBox());
    if (ear->instruction && ear->instruction->isVisible()) boxes.push_back(ear->instruction->boundingBox());
    for (const CCRectangle& b : boxes)
      if (p.x > b.getMinX() - 4 && p.x < b.getMaxX() + 4 && p.y > b.getMinY() - 4 && p.y < b.getMaxY() + 4) return true;
    return false;
  }

  // Every point of a grid over the grabbed frame farther than the beam's edge from the hole is black.
  ::testing::AssertionResult darkOutside(const CCPoint& hole, float beamRadius) {
    const CCExtent S = director()->getWinSize();
    for (float y = 1; y < S.height; y += 6) {
      for (float x = 1; x < S.width; x += 6) {
        const CCPoint p(x, y);
        if (p.getDistance(hole) <= beamRadius || onWidget(p)) continue;
        const testsupport::Rgba c = grabbed(x, y);
        if (std::max({c[0], c[1], c[2]}) > 2)
          return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is (" << c[0] << ", " << c[1] << ", "
                                               << c[2] << ") with the hole at (" << hole.x << ", " << hole.y << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The ear's pink: clearly lit, red above green, and not the spot's red.
  static bool pink(const testsupport::Rgba& c) { return c[0] > 140 && c[0] > c[1] + 40 && c[2] >= c[1]; }

  // True when a grabbed pixel within `radius` points of the point has the colour.
  bool colourNear(const CCPoint& at, float radius, const std::array<int, 3>& colour) {
    for (float dy = -radius; dy <= radius; dy += 0.5f)
      for (float dx = -radius; dx <= radius; dx += 0.5f) {
        const testsupport::Rgba c = grabbed(at.x + dx, at.y + dy);
        if (std::abs(c[0] - colour[0]) <= 16 && std::abs(c[1] - colour[1]) <= 16 && std::abs(c[2] - colour[2]) <= 16)
          return true;
      }
    return false;
  }

  std::vector<uint8_t> frame;
  int frameWidth = 0, frameHeight = 0;
};

TEST_P(EarScopeLook, TheLightShowsTheEarAndTheSpotAndAllElseIsDark) {
  pushEar(GetParam());
  advance(0.6);  // the ear faded in and the spotlight built
  ASSERT_NE(ear->scopeNode, nullptr);
  const CCExtent S = director()->getWinSize();
  const float s = ear->spotlight->getContentSize().width;
  const float beam = 0.5f * s;  // the darkness picture's own edge: the beam fades out inside it

  // The spot parked where no hole below comes near it, so that the light is never locked on it.
  ear->spotVelocity = CCPointZero;
  ear->redSpot->setPosition(ear->earBack->convertToNodeSpace(CCPoint(0.5f * S.width, 0.3f * S.height)));

  // The finger at the screen's corners, edges and middle, and where the hole lands on the corners
  // of the spot's box: outside the beam all is dark; in the box, the beam shows the pink ear.
  const float fingers[][2] = {{0, 0},     {1, 0},       {0, 1},       {1, 1},       {0.5f, 0.5f},
                              {0, 0.5f},  {1, 0.5f},    {0.5f, 0},    {0.5f, 1},    {0.15f, 0.15f},
                              {0.85f, 0.15f}, {0.15f, 0.85f}, {0.85f, 0.85f}};
  bool down = false;
  for (const auto& f : fingers) {
    const CCPoint finger(std::clamp(f[0] * S.width, 1.0f, S.width - 1), std::clamp(f[1] * S.height, 1.0f, S.height - 1));
    const bool inBox = f[0] >= 0.15f && f[0] <= 0.85f && f[1] >= 0.15f && f[1] <= 0.85f;
    const CCPoint at = inBox ? finger - ear->spotlightOffset : finger;
    if (down) {
      touchMove(at.x, at.y);
    } else {
      touchDown(at.x, at.y);
      down = true;
    }
    tick();
    grab();
    SCOPED_TRACE(testing::Message() << "finger at (" << at.x << ", " << at.y << ")");
    ASSERT_EQ(ear->searchState, EarScopeScene::SEARCHING);
    const CCPoint hole = ear->scopeNode->getPosition() + ear->spotlightOffset;
    EXPECT_TRUE(darkOutside(hole, beam));
    if (inBox) {
      for (const CCPoint& lit : {hole, hole + CCPoint(0.15f * s, -0.1f * s)}) {
        if (onWidget(lit)) continue;
        EXPECT_TRUE(pink(grabbed(lit.x, lit.y))) << "at (" << lit.x << ", " << lit.y << ")";
      }
    }
  }
  touchUp(0, 0);
  shot(std::string("ear_dark_") + GetParam().name);

  // The spot at the corners and the middle of the box it wanders in: lit, its colour shows.
  const std::array<int, 3> red = spotColour();
  const float corners[][2] = {{0.15f, 0.15f}, {0.85f, 0.15f}, {0.15f, 0.85f}, {0.85f, 0.85f}, {0.5f, 0.5f}};
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << "spot at (" << c[0] << ", " << c[1] << ") of the window");
    ear->scopeNode->stopAllActions();
    ear->redSpot->stopAllActions();
    ear->redSpot->setScale(1);
    ear->searchState = EarScopeScene::SEARCHING;
    ear->redSpot->setPosition(CCPoint(c[0] * S.width, c[1] * S.height));  // the box is in the ear's own space
    tick();
    findSpot();
    ASSERT_EQ(ear->searchState, EarScopeScene::FOUND);
    advance(0.2);
    grab();
    EXPECT_TRUE(colourNear(spot(), 6, red)) << "the spot's red (" << red[0] << ", " << red[1] << ", " << red[2] << ")";
    EXPECT_TRUE(darkOutside(ear->scopeNode->getPosition() + ear->spotlightOffset, beam));
  }
  shot(std::string("ear_spot_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Screens, EarScopeLook,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136, gametest::kTablet1536x2048),
                         [](const ::testing::TestParamInfo<gametest::DeviceScreen>& info) {
                           return std::string("screen_") + info.param.name;
                         });

}  // namespace
