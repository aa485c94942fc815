// The game's helper functions: menu buttons from files or frames, the point-in-rectangle edges,
// the random draws, the bob and pulse motions and the two particle presets.
#include <gtest/gtest.h>

#include <set>

#include "GameTestFixture.h"
#include "engine/canvas.h"
#include "game/GameHelpers.h"
#include "bridge/ScreenFlags.h"
#include "host/foundation/Random.h"

using namespace canvas;

namespace {

// Each test on this fixture starts with the 320x480 phone screen open, so that the helper-made
// nodes have a screen.
struct Helpers : gametest::GameTestFixture {
  void SetUp() override { openScreen(gametest::kPhone320x480); }
};

// The handler target derives from CCObject so that menu_selector can point at its press method;
// each call adds one.
struct PressCounter : CCObject {
  void press(CCObject*) { ++presses; }
  int presses = 0;
};

// Runs the action on a node of a running scene for the given time.
struct ActionRun {
  // Builds a scene holding one bare node and runs it through the fixture, so that actions started
  // on the node move with the test's tick and advance; the test must outlive the run.
  explicit ActionRun(Helpers& t) : test(t) {
    scene = CCScene::create();
    node = CCNode::create();
    scene->addChild(node);
    test.runScene(scene);
  }
  Helpers& test;
  CCScene* scene;
  CCNode* node;
};

}  // namespace

TEST_F(Helpers, MenuItemSpriteFromFileFromFrameOrNull) {
  // The sheet is loaded first; without it the star case would find neither a file nor a frame and
  // give null.
  CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pc_work0.plist");
  struct Case {
    const char* image;
    bool made;
  } cases[] = {
      {"pc_btn_cog.png", true},           // a loose file
      {"jm_checklist_star.png", true},    // a frame only
      {"no_such_button.png", false},      // neither
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    CCMenuItemSprite* item = createMenuItemSprite(c.image, nullptr, nullptr);
    ASSERT_EQ(item != nullptr, c.made);
    if (!item) continue;
    CCSprite* normal = static_cast<CCSprite*>(item->getNormalImage());
    CCSprite* selected = static_cast<CCSprite*>(item->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(normal, selected);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // The selected image is tinted 64,64,64 while the normal one stays at 255 and both share one
    // texture, so pressing shows a darker copy of the same picture.
    EXPECT_EQ(selected->getColor().r, 64);
    EXPECT_EQ(selected->getColor().g, 64);
    EXPECT_EQ(selected->getColor().b, 64);
    EXPECT_EQ(normal->getColor().r, 255);
    EXPECT_EQ(normal->getTexture(), selected->getTexture());
  }
  // The frame-only picture shows the frame's own rectangle of the sheet.
  CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("jm_checklist_star.png");
  // The texture matches the frame's sheet, so the frame is used even where no loose file exists.
  CCMenuItemSprite* star = createMenuItemSprite("jm_checklist_star.png", nullptr, nullptr);
  EXPECT_EQ(static_cast<CCSprite*>(star->getNormalImage())->getTexture(), frame->getTexture());
}

TEST_F(Helpers, MenuItemCallsItsHandlerWithItself) {
  PressCounter counter;
  // activate calls the handler once, which shows the target and selector are both wired to it.
  CCMenuItemSprite* item = createMenuItemSprite("pc_btn_cog.png", &counter, menu_selector(PressCounter::press));
  ASSERT_NE(item, nullptr);
  item->activate();
  EXPECT_EQ(counter.presses, 1);
}

TEST(HelperFunctions, PointInRectIncludesLowerLeftEdgesOnly) {
  // Origin (10,20) and size 30x40 put the right edge at x=40 and the top at y=60; (10,20) and
  // (39.99,20) are inside, while (40,30) and (25,60) are not.
  const CCRectangle r(10, 20, 30, 40);
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {
      {10, 20, true},     {25, 40, true},      {10, 59.99f, true},  {39.99f, 20, true},
      {40, 30, false},    {25, 60, false},     {9.99f, 30, false},  {25, 19.99f, false},
      {40, 60, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isPointInRect(CCPoint(c.x, c.y), r), c.inside) << c.x << "," << c.y;
  // With zero width the range from 5 to 5 is empty, so even x=5 is outside.
  EXPECT_FALSE(isPointInRect(CCPoint(5, 5), CCRectangle(5, 0, 0, 10)));  // zero width holds nothing
}

TEST(HelperFunctions, RandomIntInRangeBounds) {
  host::Random::shared().seed(7);
  // A fresh generator with seed 7 gives the first draw of that seed; the shared one still returns
  // it after the two calls below only if they drew nothing.
  const uint32_t untouched = host::Random(7).next();
  EXPECT_EQ(randomIntInRange(5, 5), 5);
  // Reversed bounds return the first bound, 7, rather than a draw.
  EXPECT_EQ(randomIntInRange(7, 3), 7);
  EXPECT_EQ(host::Random::shared().next(), untouched) << "equal or reversed bounds drew nothing";

  std::set<int> seen;
  // Two hundred draws from a two-value range are expected to hit both ends, which shows that the
  // upper bound can be drawn.
  for (int i = 0; i < 200; ++i) {
    const int v = randomIntInRange(1, 2);
    ASSERT_TRUE(v == 1 || v == 2) << v;
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 2u);
  // Both ends of the range, -3 and 4, are allowed.
  for (int i = 0; i < 500; ++i) {
    const int v = randomIntInRange(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 4);
  }
}

TEST(HelperFunctions, RandomDrawsRepeatForASeed) {
  // The lambda alternates int and float draws, so odd positions in the result hold the floats.
  auto draws = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(randomIntInRange(1, 5)));
      out.push_back(randomFloatInRange(0.5f, 2.0f));
    }
    return out;
  };
  host::Random::shared().seed(99);
  const auto first = draws();
  host::Random::shared().seed(99);
  EXPECT_EQ(draws(), first);
  // The float draws fall in [0.5, 2.0): the lower bound can be drawn and the upper one cannot.
  for (size_t i = 1; i < first.size(); i += 2) {
    EXPECT_GE(first[i], 0.5f);
    EXPECT_LT(first[i], 2.0f);
  }
  EXPECT_FLOAT_EQ(randomFloatInRange(3, 3), 3.0f);
}

TEST_F(Helpers, BobsReturnToTheirStartEachPeriod) {
  struct Case {
    CCRepeatForever* (*make)();
    float depth;
  } cases[] = {{bobForever, -7}, {bobForeverSmooth, -10}};
  for (const Case& c : cases) {
    ActionRun run(*this);
    run.node->setPosition(CCPoint(50, 100));
    run.node->runAction(c.make());
    // At 0.9 s, about half the 1.85 s period, the node sits at its lowest point.
    advance(0.9);
    EXPECT_NEAR(run.node->getPositionY(), 100 + c.depth, 0.5f);
    advance(0.95);  // one period of 1.85 s
    EXPECT_NEAR(run.node->getPositionY(), 100, 0.5f);
    // Three more whole periods end at the start height again, within 0.6, so the motion does not
    // drift.
    advance(1.85 * 3);
    EXPECT_NEAR(run.node->getPositionY(), 100, 0.6f) << "no drift over periods";
    EXPECT_FLOAT_EQ(run.node->getPositionX(), 50);
  }
}

TEST_F(Helpers, PulsesBetweenTheScaleAndNineTenthsOfIt) {
  ActionRun run(*this);
  run.node->setScale(2.0f);
  pulseNodeFromCurrentScale(run.node, 0.5f);
  // The extremes start at values any real scale replaces.
  float low = 10, high = 0;
  for (int i = 0; i < 120; ++i) {
    tick();
    low = std::min(low, run.node->getScale());
    high = std::max(high, run.node->getScale());
  }
  EXPECT_NEAR(high, 2.0f, 0.01f);
  // A scale of 2 pulses between 2 and 1.8, nine tenths of it.
  EXPECT_NEAR(low, 1.8f, 0.01f);

  // Called again mid-pulse, the scale of that moment becomes the upper value.
  advance(0.25);
  const float now = run.node->getScale();
  pulseNodeFromCurrentScale(run.node, 0.5f);
  high = 0;
  for (int i = 0; i < 120; ++i) {
    tick();
    high = std::max(high, run.node->getScale());
  }
  // After the second call the pulse never rises above the scale taken at that moment.
  EXPECT_NEAR(high, now, 0.01f);

  // pulseNode ignores the current scale and pulses between 1.0 and 0.9; sampling starts 0.3 s in,
  // so only the running pulse is measured.
  pulseNode(run.node, 0.25f);
  low = 10, high = 0;
  advance(0.3);
  for (int i = 0; i < 60; ++i) {
    tick();
    low = std::min(low, run.node->getScale());
    high = std::max(high, run.node->getScale());
  }
  EXPECT_NEAR(high, 1.0f, 0.01f);
  EXPECT_NEAR(low, 0.9f, 0.01f);
}

TEST_F(Helpers, ParticlePresets) {
  CCParticleExplosion* stars = createStarsExplosion();
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->getTotalParticles(), 700u);
  EXPECT_FLOAT_EQ(stars->getLife(), 0.2f);
  EXPECT_FLOAT_EQ(stars->getSpeed(), 160);
  EXPECT_TRUE(stars->isBlendAdditive());
  EXPECT_EQ(stars->getTexture(), CCTextureCache::sharedTextureCache()->addImage("stars-grayscale.png"));

  CCParticleFireworks* sparks = createFireworks();
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->getTotalParticles(), 1500u);
  // The fireworks are made inactive, which is why the half second below shows no particles until
  // resetSystem starts a burst.
  EXPECT_FALSE(sparks->isActive());
  EXPECT_FLOAT_EQ(sparks->getLife(), 0.001f);
  EXPECT_FLOAT_EQ(sparks->getLifeVariance(), 0.55f);
  EXPECT_FLOAT_EQ(sparks->getGravity().y, -680);
  EXPECT_FLOAT_EQ(sparks->getStartColor().r, 0.50f);
  EXPECT_FLOAT_EQ(sparks->getEndColor().a, 0.0f);

  // Nothing shows until a burst is started.
  ActionRun run(*this);
  run.scene->addChild(sparks);
  advance(0.5);
  EXPECT_EQ(sparks->getParticleCount(), 0u);
  sparks->resetSystem();
  tick(3);
  EXPECT_GT(sparks->getParticleCount(), 0u);
}

// On every device profile a button made by the helper is pressed by a tap at its design point,
// and the screen flags follow the profile.
class HelpersOnScreens : public gametest::GameTestFixture,
                         public ::testing::WithParamInterface<gametest::DeviceScreen> {};

TEST_P(HelpersOnScreens, ButtonTappedAtItsDesignPoint) {
  openScreen(GetParam());
  // On each profile the visible size equals the design size, and the flags follow it: a height of
  // 480 means a short phone, 568 a tall phone and a width of 384 the tablet layout.
  const CCExtent size = visibleSize();
  EXPECT_EQ(size.width, GetParam().designWidth);
  EXPECT_EQ(size.height, GetParam().designHeight);
  EXPECT_EQ(isShortPhone, size.height == 480);
  EXPECT_EQ(isTallPhone, size.height == 568);
  EXPECT_EQ(isTabletLayout, size.width == 384);

  PressCounter counter;
  CCMenuItemSprite* item = createMenuItemSprite("pc_btn_cog.png", &counter, menu_selector(PressCounter::press));
  ASSERT_NE(item, nullptr);
  item->setPosition(CCPoint(size.width * 0.9f, size.height * 0.925f));
  CCScene* scene = CCScene::create();
  CCMenu* menu = CCMenu::create(item, nullptr);
  // With the menu at the origin, the item's position is in scene coordinates; on 320x480 the
  // button sits at (288, 444).
  menu->setPosition(CCPointZero);
  scene->addChild(menu);
  runScene(scene);
  // One tick makes the scene run before the taps; the centre tap misses and the tap at the design
  // point presses once.
  tick();
  tap(size.width * 0.5f, size.height * 0.5f);
  EXPECT_EQ(counter.presses, 0);
  tap(size.width * 0.9f, size.height * 0.925f);
  EXPECT_EQ(counter.presses, 1);
}

// Each instance is named "s" followed by the profile's name.
INSTANTIATE_TEST_SUITE_P(Screens, HelpersOnScreens, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string("s") + info.param.name; });
