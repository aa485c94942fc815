// The treatment scene's set-up: the dog, its problems from their pools, the x-ray finding, the
// flea close-up, the opening problems, the layout per screen shape, and the scene's observers.
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "bridge/ScreenFlags.h"
#include "game/QFInstructionManager.h"
#include "host/foundation/Random.h"
#include "test_work_scene_fixture.h"

using namespace canvas;
using worktest::WorkSceneTest;

namespace {

struct Fraction {
  float x, y;
};

// The body-problem pools and counts a visit draws from.
const std::vector<Fraction> kSplinters = {{0.72f, 0.70f}, {0.475f, 0.45f}, {0.58f, 0.45f}, {0.37f, 0.35f},
                                          {0.42f, 0.36f}, {0.75f, 0.37f},  {0.47f, 0.4f},  {0.65f, 0.42f},
                                          {0.56f, 0.37f}, {0.74f, 0.26f}};
const std::vector<Fraction> kGlass = {{0.4f, 0.6f},  {0.39f, 0.54f}, {0.48f, 0.53f}, {0.62f, 0.54f}, {0.74f, 0.54f},
                                      {0.4f, 0.43f}, {0.35f, 0.31f}, {0.78f, 0.3f},  {0.44f, 0.28f}, {0.65f, 0.26f}};
const std::vector<Fraction> kSpots = {{0.35f, 0.45f}, {0.74f, 0.48f}, {0.52f, 0.46f}, {0.69f, 0.39f},
                                      {0.34f, 0.28f}, {0.38f, 0.24f}, {0.61f, 0.25f}, {0.57f, 0.3f},
                                      {0.71f, 0.275f}, {0.33f, 0.85f}};
const std::vector<Fraction> kRash = {{0.35f, 0.65f}, {0.7f, 0.6f},   {0.4f, 0.49f},  {0.64f, 0.46f}, {0.54f, 0.41f},
                                     {0.61f, 0.36f}, {0.49f, 0.29f}, {0.82f, 0.27f}, {0.72f, 0.44f}, {0.67f, 0.52f}};

struct Counts {
  int rash, cuts, fleaSpots, glass, splinters;
};
// Dogs 1..8; index 0 and 9 take dog 8.
const Counts kCounts[8] = {{8, 3, 3, 5, 1}, {5, 4, 3, 5, 1}, {3, 5, 3, 5, 6}, {2, 3, 3, 5, 5},
                           {3, 5, 3, 5, 6}, {8, 3, 3, 5, 4}, {5, 4, 3, 5, 5}, {8, 3, 3, 5, 3}};

bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// The pool point a problem stands on, or -1.
int poolIndex(const std::vector<Fraction>& pool, const CCPoint& p, const CCExtent& size, bool dog3, int dog3Index) {
  for (size_t i = 0; i < pool.size(); ++i) {
    Fraction f = pool[i];
    if (dog3 && static_cast<int>(i) == dog3Index) f = {0.5f, 0.5f};
    if (near(p.x, f.x * size.width) && near(p.y, f.y * size.height)) return static_cast<int>(i);
  }
  return -1;
}

struct Setup : WorkSceneTest {
  // Every problem of the tag stands on a point of its pool, no point twice; answers how many.
  int checkPool(int tag, const std::vector<Fraction>& pool, int dog3Index) {
    const CCExtent size = visibleSize();
    const float lowered = work->problemLayer->getPositionY();
    std::set<int> used;
    int count = 0;
    CCArray* children = work->problemLayer->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (child->getTag() != tag) continue;
      ++count;
      const CCPoint p = child->getPosition();
      const int index = poolIndex(pool, CCPoint(p.x, p.y), size, selectedDogIndex == 3, dog3Index);
      EXPECT_GE(index, 0) << "tag " << tag << " at " << p.x << "," << p.y + lowered;
      EXPECT_TRUE(used.insert(index).second) << "tag " << tag << " twice on point " << index;
    }
    return count;
  }

  // Positions, tags and flags that the random draws decide, as one text.
  std::string treeDump() {
    std::ostringstream out;
    CCArray* children = work->problemLayer->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* c = static_cast<CCNode*>(children->objectAtIndex(i));
      out << c->getTag() << "@" << c->getPositionX() << "," << c->getPositionY() << " r" << c->getRotation() << ";";
    }
    for (unsigned int i = 0; i < work->flies->count(); ++i) {
      CCNode* f = static_cast<CCNode*>(work->flies->objectAtIndex(i));
      out << "flea@" << f->getPositionX() << "," << f->getPositionY() << ";";
    }
    out << "paw@" << work->soreSpotView->getPositionX() << " xray" << work->hasXrayFinding << " "
        << work->xrayImage->getPositionY();
    return out.str();
  }
};

struct SetupPerDog : Setup, ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(SetupPerDog, ProblemsOpeningProblemAndCountsForEveryKind) {
  const int dog = GetParam();
  const Counts& counts = kCounts[(dog >= 1 && dog <= 7) ? dog - 1 : 7];
  openVisitScreen(gametest::kPhone320x480);
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE("dog " + std::to_string(dog) + " kind " + std::to_string(kind));
    newVisit(dog, kind);
    const CCExtent size = visibleSize();

    // The dog's numbers and its problems, each on its own pool point.
    EXPECT_EQ(work->rashCount, counts.rash);
    EXPECT_EQ(work->splinterCount, counts.splinters);
    EXPECT_EQ(checkPool(WorkScene::TAG_SPLINTER, kSplinters, 0), counts.splinters);
    EXPECT_EQ(checkPool(WorkScene::TAG_GLASS, kGlass, -1), counts.glass);
    EXPECT_EQ(checkPool(WorkScene::TAG_SORE_SPOT, kSpots, 9), counts.cuts);
    EXPECT_EQ(checkPool(WorkScene::TAG_RASH, kRash, -1), counts.rash);
    EXPECT_EQ(checkPool(WorkScene::TAG_FLEA_SPOT, kSpots, 9), counts.fleaSpots);
    EXPECT_EQ(static_cast<int>(work->soreSpots->count()), counts.cuts);
    EXPECT_EQ(static_cast<int>(work->fleaSpots->count()), counts.fleaSpots);
    EXPECT_FLOAT_EQ(work->problemLayer->getPositionY(), -0.04f * size.height);

    // Three or four fleas in the flea close-up, on the lens's glass (within 0.385 of its width
    // round its middle).
    EXPECT_GE(work->flies->count(), 3u);
    EXPECT_LE(work->flies->count(), 4u);
    const CCExtent& mag = work->magnifier->getContentSize();
    for (unsigned int i = 0; i < work->flies->count(); ++i) {
      CCNode* flea = static_cast<CCNode*>(work->flies->objectAtIndex(i));
      EXPECT_EQ(flea->getTag(), WorkScene::TAG_FLEA);
      EXPECT_LE(flea->getPosition().getDistance(CCPoint(0.5f * mag.width, 0.5f * mag.height)),
                0.385f * mag.width + 0.01f);
    }

    // The opening problem and its nodes.
    struct Opening {
      int kind;
      std::vector<std::pair<CCNode*, int>> nodes;  // parent, tag
    };
    const Opening openings[5] = {
        {WorkScene::FIRST_PROBLEM_RASH, {{work->toolLayer, WorkScene::TAG_CREAM_TRAY}, {work->toolLayer, WorkScene::TAG_TISSUE}}},
        {WorkScene::FIRST_PROBLEM_CONE, {{work, WorkScene::TAG_CONE_BACK}, {work, WorkScene::TAG_CONE_FRONT}}},
        {WorkScene::FIRST_PROBLEM_TUFTS, {{work->dogSkeleton, WorkScene::TAG_LONG_TUFT}, {work->toolLayer, WorkScene::TAG_SCISSORS}}},
        {WorkScene::FIRST_PROBLEM_MUD,
         {{work, WorkScene::TAG_MUCK}, {work, WorkScene::TAG_WATER}, {work->toolLayer, WorkScene::TAG_SPONGE},
          {work->toolLayer, WorkScene::TAG_TOWEL}}},
        {WorkScene::FIRST_PROBLEM_FLEAS, {{work->dogSkeleton, WorkScene::TAG_WASH_FLEAS}, {work->toolLayer, WorkScene::TAG_WASH_SPRAY}}},
    };
    const Opening& opening = openings[kind - 1];
    EXPECT_EQ(work->firstProblemKind, opening.kind);
    for (const auto& [parent, tag] : opening.nodes) EXPECT_NE(parent->getChildByTag(tag), nullptr) << "tag " << tag;
    EXPECT_EQ(countTagged(work->dogSkeleton, WorkScene::TAG_LONG_TUFT), kind == 3 ? 6 : 0);
    EXPECT_EQ(countTagged(work->dogSkeleton, WorkScene::TAG_WASH_FLEAS), kind == 5 ? 6 : 0);
    // Nodes of the other kinds are not there.
    for (int other = 0; other < 5; ++other) {
      if (other == kind - 1) continue;
      for (const auto& [parent, tag] : openings[other].nodes) {
        EXPECT_EQ(parent->getChildByTag(tag), nullptr) << "tag " << tag;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dogs, SetupPerDog, ::testing::Range(0, 10));

TEST_F(Setup, Dog3MayUseTheMiddleOfTheScreenAndOthersNever) {
  // Over a few visits dog 3's splinters, sore spots and flea spots land on (0.5 W, 0.5 H) at times.
  openVisitScreen(gametest::kPhone320x480);
  int middle = 0;
  for (int dog : {3, 3, 3, 3, 5}) {
    newVisit(dog, 2);
    const CCExtent size = visibleSize();
    CCArray* children = work->problemLayer->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* c = static_cast<CCNode*>(children->objectAtIndex(i));
      const bool atMiddle = near(c->getPositionX(), 0.5f * size.width) && near(c->getPositionY(), 0.5f * size.height);
      if (dog == 3) {
        middle += atMiddle ? 1 : 0;
      } else {
        EXPECT_FALSE(atMiddle);
      }
    }
  }
  EXPECT_GT(middle, 0);
}

TEST_F(Setup, OneSeedOneVisit) {
  openVisitScreen(gametest::kPhone320x480);
  std::vector<std::string> dumps;
  for (uint32_t seed : {7u, 7u, 8u}) {
    seedRandom(seed);
    newVisit(2, 3);
    dumps.push_back(treeDump());
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[0], dumps[2]);
}

namespace {

struct SetupPerScreen : Setup, ::testing::WithParamInterface<gametest::DeviceScreen> {};

}  // namespace

TEST_P(SetupPerScreen, LayoutAndXrayFindingFollowTheScreenShape) {
  const gametest::DeviceScreen& screen = GetParam();
  // Seeds chosen until both a break and a toy have been seen on this screen.
  bool sawBreak = false, sawToy = false;
  startVisit(screen, 1, 4);
  const CCExtent size = visibleSize();
  const float W = size.width, H = size.height;
  for (uint32_t seed = 1; seed < 40 && !(sawBreak && sawToy); ++seed) {
    if (seed > 1) {
      seedRandom(seed);
      newVisit(1, 4);
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The dog lies lower on phones; higher on the tall phone and the tablet.
    const float dogY = isTallPhone ? 0.21f : (isTabletLayout ? 0.18f : 0.12f);
    EXPECT_FLOAT_EQ(work->dogSkeleton->getPositionY(), dogY * H);
    EXPECT_FLOAT_EQ(work->dogSkeleton->getPositionX(), 0.575f * W);
    // The tray waits off screen until the opening problem is over.
    EXPECT_FLOAT_EQ(work->toolTray->getPositionX(), -0.25f * W);
    const float trayY = isTallPhone ? 0.425f * H - 376 * 0.4f : 0.465f * H - 188;
    EXPECT_FLOAT_EQ(work->toolTray->getPositionY(), trayY);

    // The x-ray table: marker position, rotation and horizontal scale; the picture's place.
    CCSprite* cast = work->bandageBody;
    EXPECT_EQ(cast->getOpacity(), 0);
    const float lowered = work->problemLayer->getPositionY();
    const CCPoint marker(cast->getPositionX(), cast->getPositionY());
    if (work->hasXrayFinding) {
      sawBreak = true;
      const bool right = cast->getRotation() == 25;
      EXPECT_TRUE(right || cast->getRotation() == -15);
      float x, y, scaleX;
      if (right) {
        x = isTabletLayout ? 0.405f : 0.375f;
        y = 0.478f;
        scaleX = isTabletLayout ? 1.4f : (isTallPhone ? 1.4f : 1.5f);
      } else {
        x = isTabletLayout ? 0.722f : 0.76f;
        y = isTabletLayout ? 0.478f : 0.479f;
        scaleX = isTabletLayout ? 1.3f : (isTallPhone ? 1.4f : 1.5f);
      }
      EXPECT_NEAR(marker.x, x * W, 0.01f);
      EXPECT_NEAR(marker.y, y * H, 0.01f);
      EXPECT_FLOAT_EQ(cast->getScaleX(), scaleX);
      EXPECT_NEAR(work->xrayImage->getPositionY(), 0.482f * H, 0.01f);
    } else {
      sawToy = true;
      EXPECT_NEAR(marker.x, 0.5f * W, 0.01f);
      EXPECT_NEAR(marker.y, 0.3f * H, 0.01f);
      EXPECT_EQ(cast->getRotation(), 0);
      EXPECT_FLOAT_EQ(cast->getScaleX(), 1.0f);
      EXPECT_NEAR(work->xrayImage->getPositionY(), 0.3f * H, 0.01f);
    }
    EXPECT_EQ(work->xrayImage->getParent(), nullptr);
    (void)lowered;
  }
  EXPECT_TRUE(sawBreak);
  EXPECT_TRUE(sawToy);
  advance(2.5);
  shot(std::string("setup_") + screen.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, SetupPerScreen, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string("s") + info.param.name; });

TEST_F(Setup, SettingsObserversAndTheStart) {
  startVisit(gametest::kPhone320x480, 4, 1);
  // The visit marks the game as played, on disk.
  const std::string defaults = defaultsFileText();
  const size_t key = defaults.find("hasPlayedBefore");
  ASSERT_NE(key, std::string::npos);
  EXPECT_NE(defaults.find("<true/>", key), std::string::npos);
  // The dog groaned once, at its own pitch; the music was turned down.
  EXPECT_EQ(audioCallsOf("playEffect").size(), 1u);
  EXPECT_EQ(audioCallsOf("playEffect")[0].path.rfind("pcsfx_moan_", 0), 0u);
  EXPECT_FLOAT_EQ(audioCallsOf("playEffect")[0].pitch, 1.0f);  // dog 4
  EXPECT_FALSE(audioCallsOf("setBackgroundMusicVolume").empty());
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  EXPECT_EQ(work->loopingEffectId, static_cast<uint32_t>(-1));

  // A purge in the background is refused; in the foreground both sheets come back.
  CCUserSettings::sharedUserSettings()->setBoolForKey("APP_IN_BACKGROUND", true);
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  CCNotificationCenter::sharedNotificationCenter()->postNotification("TEXTURE_CACHE_PURGED");
  EXPECT_TRUE(log.contains("RELOAD TEXTURES CALLED BUT IN BACKGROUND!!"));
  EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("jm_checklist_star.png"), nullptr);
  CCUserSettings::sharedUserSettings()->setBoolForKey("APP_IN_BACKGROUND", false);
  CCNotificationCenter::sharedNotificationCenter()->postNotification("TEXTURE_CACHE_PURGED");
  EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("jm_checklist_star.png"), nullptr);

  // The swipe notification that nothing posts is not listened to: a post opens nothing.
  EXPECT_FALSE(CCNotificationCenter::sharedNotificationCenter()->observerExisted(work, "EVENT_SWIPE_VALID"));
  CCNotificationCenter::sharedNotificationCenter()->postNotification("EVENT_SWIPE_VALID");
  EXPECT_FALSE(log.contains("GOT VALID SWIPE"));

  // After the cog's home button announces the change, the scene hears nothing more.
  CCNotificationCenter::sharedNotificationCenter()->postNotification("kReplaceSceneCalled");
  CCUserSettings::sharedUserSettings()->setBoolForKey("APP_IN_BACKGROUND", true);
  log.clear();
  CCNotificationCenter::sharedNotificationCenter()->postNotification("TEXTURE_CACHE_PURGED");
  EXPECT_FALSE(log.contains("RELOAD TEXTURES"));
  EXPECT_FALSE(audioCallsOf("stopAllEffects").empty());
}

TEST_F(Setup, AReplacedSceneIsDestroyed) {
  startVisit(gametest::kPhone320x480, 6, 4);
  advance(1.0);
  runScene(CCScene::create());
  tick(2);
  EXPECT_TRUE(log.contains("WORKSCENE DESTRUCTOR"));
}
