// The dog selection: the first-entry scroll and its touch lock, dragging the list, touching a
// dog (its index, its grow, its drawn problem kind and that kind's look and sound), the tilts of
// the pictures, the cells that do nothing, back with the plane's sound, and the fleas of a standing
// dog staying on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/ChooseScene.h"
#include "game/GameState.h"
#include "game/IntroScene.h"
#include "game/WorkScene.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// The picked dog and kind are process-wide: every test starts without a pick.
void forgetPick() {
  selectedDogIndex = 0;
  selectedProblemKind = 0;
}

struct Selection : gametest::GameTestFixture, ::testing::WithParamInterface<gametest::DeviceScreen> {
  void SetUp() override {
    forgetPick();
    openScreen(GetParam());
  }

  // Opens the selection; a returning visit unless first is asked for.
  ChooseScene* open(bool first = false) {
    if (!first) CCUserSettings::sharedUserSettings()->setIntegerForKey(GameState::kChooseSceneEntered, 1);
    runScene(ChooseScene::scene());
    CCScene* scene = runningScene();
    return scene ? dynamic_cast<ChooseScene*>(static_cast<CCNode*>(scene->getChildren()->objectAtIndex(0))) : nullptr;
  }

  // The dog picture of list index i, when its cell is in view.
  CCNode* picture(ChooseScene* choose, unsigned int i) {
    CCTableViewCell* cell = choose->getTableView()->cellAtIndex(i);
    return cell ? cell->getChildByTag(ChooseScene::kDogPictureTag) : nullptr;
  }

  // Taps the middle of a node.
  void tapNode(CCNode* node) {
    const CCExtent size = node->getContentSize();
    tap(node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
  }

  // Scrolls the list (without animation) so that list index i is in view.
  void bringIntoView(ChooseScene* choose, unsigned int i) {
    CCTableView* table = choose->getTableView();
    const float contentHeight = table->getContentSize().height;
    const float cellTop = table->offsetFromIndex(i).y + 178;  // container y of the cell's top edge
    const float offset = std::min(0.0f, std::max(visibleSize().height - cellTop, -(contentHeight - visibleSize().height)));
    table->setContentOffset(CCPoint(0, offset), false);
  }
};

}  // namespace

TEST_P(Selection, FirstEntryScrollsToTheStartAndLocksTouchesForTwoSeconds) {
  ChooseScene* choose = open(true);
  ASSERT_NE(choose, nullptr);
  CCTableView* table = choose->getTableView();
  const CCExtent s = visibleSize();
  EXPECT_TRUE(table->getPosition().equals(CCPoint(director()->getWinSize().width - 178, 0)));
  const float contentHeight = table->getContentSize().height;
  EXPECT_FLOAT_EQ(contentHeight, 9 * 178 + 89);
  EXPECT_FLOAT_EQ(table->getContentOffset().y, 0) << "starts at the end of the list";
  EXPECT_FALSE(choose->isTableTouchAllowed());
  advance(1.55);
  EXPECT_NEAR(table->getContentOffset().y, -(contentHeight - s.height), 0.01f) << "the start of the list";
  EXPECT_FLOAT_EQ(table->getContentOffset().x, 0);

  // Until 2.0 s a tap does nothing: the list takes no touches, and a touched cell would only log.
  CCNode* first = picture(choose, 0);
  ASSERT_NE(first, nullptr);
  tapNode(first);
  EXPECT_EQ(selectedDogIndex, 0);
  log.clear();
  choose->cellTouched(table, table->cellAtIndex(0));
  EXPECT_TRUE(log.contains("returning"));
  EXPECT_EQ(selectedDogIndex, 0);
  advance(0.4);
  EXPECT_FALSE(choose->isTableTouchAllowed());
  advance(0.1);
  EXPECT_TRUE(choose->isTableTouchAllowed());
  tapNode(picture(choose, 0));
  EXPECT_EQ(selectedDogIndex, 1);
  EXPECT_EQ(CCUserSettings::sharedUserSettings()->integerForKey(GameState::kChooseSceneEntered), 1);
}

TEST_P(Selection, ADragMovesTheListAlongY) {
  ChooseScene* choose = open();
  CCTableView* table = choose->getTableView();
  advance(0.1);
  const CCPoint before = table->getContentOffset();
  const float x = director()->getWinSize().width - 89, y = visibleSize().height / 2;
  touchDown(x, y);
  for (int i = 1; i <= 10; ++i) touchMove(x + i, y + 10 * i);  // up, a little sideways
  touchUp(x + 10, y + 100);
  const CCPoint after = table->getContentOffset();
  EXPECT_FLOAT_EQ(after.x, before.x) << "the list only moves vertically";
  EXPECT_GT(after.y - before.y, 50);
  EXPECT_EQ(selectedDogIndex, 0) << "a drag touches no dog";
}

TEST_P(Selection, TouchingDogThreeShowsItGrowingWithItsProblem) {
  ChooseScene* choose = open();
  advance(0.2);
  bringIntoView(choose, 2);
  tick();
  CCNode* dogThree = picture(choose, 2);
  ASSERT_NE(dogThree, nullptr);
  clearAudio();
  const float tilt = dogThree->getRotation();
  EXPECT_TRUE(std::fabs(tilt) >= 1.5f || tilt == 0) << tilt;
  tapNode(dogThree);
  EXPECT_EQ(selectedDogIndex, 3);
  CCSkeletonAnimation* dog = choose->getCurrentDog();
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->getTag(), 3);
  EXPECT_TRUE(dog->isVisible());
  const int kind = static_cast<int>(reinterpret_cast<intptr_t>(dog->getUserData()));
  EXPECT_GE(kind, 1);
  EXPECT_LE(kind, 5);
  EXPECT_EQ(selectedProblemKind, kind);
  advance(0.2);
  EXPECT_GT(dog->getScale(), 0.05f);
  EXPECT_LT(dog->getScale(), 0.95f);
  advance(0.25);
  EXPECT_NEAR(dog->getScale(), 1.0f, 0.001f) << "grown in 0.4 s";
  EXPECT_FLOAT_EQ(dogThree->getRotation(), ChooseScene::flippedTilt(tilt)) << "the picture's tilt flipped";
  EXPECT_TRUE(dog->getPosition().equals(CCPoint(0.3f * visibleSize().width, 0.03f * visibleSize().height)));

  // The play button at its feet is shown and pulses.
  CCNode* play = dog->getChildByTag(ChooseScene::kPlayMenuTag)->getChildByTag(ChooseScene::kPlayTag);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->isVisible());

  // A second touch builds nothing new.
  const unsigned int dogs = choose->getStandingDogLayer()->getChildrenCount();
  tapNode(dogThree);
  EXPECT_EQ(choose->getStandingDogLayer()->getChildrenCount(), dogs);
  EXPECT_EQ(choose->getCurrentDog(), dog);
}

TEST_P(Selection, PlayLeavesTheSceneFromTheShownDog) {
  ChooseScene* choose = open();
  advance(0.2);
  choose->showDog(7);
  advance(0.5);
  CCNode* play = choose->getCurrentDog()->getChildByTag(ChooseScene::kPlayMenuTag)->getChildByTag(ChooseScene::kPlayTag);
  ASSERT_NE(play, nullptr);
  clearAudio();
  log.clear();
  tap(play->getParent()->convertToWorldSpace(play->getPosition()));
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 1u);
  EXPECT_TRUE(choose->isLeaving());
  EXPECT_EQ(audioCallsOf("stopEffect").size(), 1u) << "the plane is silenced";
  // The treatment scene follows through the fade.
  advance(0.6);
  ASSERT_NE(runningScene(), nullptr);
  ASSERT_GT(runningScene()->getChildrenCount(), 0u);
  EXPECT_NE(dynamic_cast<WorkScene*>(static_cast<CCObject*>(runningScene()->getChildren()->objectAtIndex(0))), nullptr);
}

TEST_P(Selection, CellsEightAndNineDoNothing) {
  ChooseScene* choose = open();
  CCTableView* table = choose->getTableView();
  table->setContentOffset(CCPoint(0, 0), false);  // the end of the list
  tick();
  for (unsigned int i : {8u, 9u}) {
    CCTableViewCell* cell = table->cellAtIndex(i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(cell->getTag(), static_cast<int>(i));
    tap(cell->convertToWorldSpace(CCPoint(i == 8 ? 40 : 20, i == 8 ? 40 : 20)));
  }
  EXPECT_EQ(selectedDogIndex, 0);
  EXPECT_EQ(choose->getCurrentDog(), nullptr);
}

TEST_P(Selection, BackStopsThePlaneAndFadesToTheTitle) {
  ChooseScene* choose = open();
  const auto planes = audioCallsOf("playEffect", "pcsfx_plane_overhead.mp3");
  ASSERT_EQ(planes.size(), 1u);
  EXPECT_TRUE(planes[0].loop);
  EXPECT_EQ(planes[0].soundId, choose->getPlaneSoundId());
  advance(0.3);
  clearAudio();
  tap(0.1f * visibleSize().width, 0.93f * visibleSize().height);
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 1u);
  const auto stops = audioCallsOf("stopEffect");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].soundId, planes[0].soundId);
  EXPECT_TRUE(choose->isLeaving());
  EXPECT_EQ(choose->numberOfCells(choose->getTableView()), 0u);
  tick();
  EXPECT_NE(dynamic_cast<CCTransitionFade*>(runningScene()), nullptr);
  advance(0.55);
  EXPECT_NE(dynamic_cast<IntroScene*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0))), nullptr);
  EXPECT_TRUE(log.contains("ChooseScene destructor"));
}

INSTANTIATE_TEST_SUITE_P(Screens, Selection, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string("s") + info.param.name; });

TEST(SelectionTilts, PushedOutOfTheBandAndFlippedByATouch) {
  struct Case {
    float drawn, shown, touched;
  } cases[] = {
      {0.7f, 1.5f, -3.0f}, {-0.7f, -1.5f, 3.0f}, {-4.0f, -4.0f, 4.0f},
      {2.0f, 2.0f, -4.0f}, {4.9f, 4.9f, -4.9f},  {-1.5f, -1.5f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    EXPECT_FLOAT_EQ(ChooseScene::pushedTilt(c.drawn), c.shown);
    EXPECT_FLOAT_EQ(ChooseScene::flippedTilt(c.shown), c.touched);
  }
  EXPECT_FLOAT_EQ(ChooseScene::flippedTilt(0), 0);
}

// Each problem kind's look and reaction, over fixed seeds until all five kinds were drawn for dog 3.
struct SelectionKinds : gametest::GameTestFixture {};

TEST_F(SelectionKinds, EachKindHasItsLookAndSound) {
  forgetPick();
  openScreen(gametest::kPhone640x1136);
  CCUserSettings::sharedUserSettings()->setIntegerForKey(GameState::kChooseSceneEntered, 1);
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 40 && seen.size() < 5; ++seed) {
    seedRandom(seed);
    runScene(ChooseScene::scene());
    ChooseScene* choose = dynamic_cast<ChooseScene*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
    ASSERT_NE(choose, nullptr);
    clearAudio();
    choose->showDog(3);
    CCSkeletonAnimation* dog = choose->getCurrentDog();
    ASSERT_NE(dog, nullptr);
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(dog->getUserData()));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", kind " + std::to_string(kind));
    seen.insert(kind);
    EXPECT_EQ(selectedProblemKind, kind);

    ASSERT_NE(dog->skeleton->skin, nullptr);
    EXPECT_STREQ(dog->skeleton->skin->name, kind == 1 ? "paw" : "neck");
    RigSlot* neckBit = rigSkeletonFindSlot(dog->skeleton, "neck bit");
    ASSERT_NE(neckBit, nullptr);
    EXPECT_EQ(neckBit->attachment == nullptr, kind >= 3);

    // Overlays: the messy coat (3), the mud (4) or the fleas (5).
    std::string overlay;
    for (unsigned int i = 0; i < dog->getChildrenCount(); ++i) {
      CCNode* child = static_cast<CCNode*>(dog->getChildren()->objectAtIndex(i));
      if (dynamic_cast<CCParticleSystemQuad*>(child)) overlay = "fleas";
      if (CCSprite* sprite = dynamic_cast<CCSprite*>(child)) {
        for (const char* name : {"pc_choose_messy_hair_overlay.png", "pc_choose_mud_overlay.png"}) {
          const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
          if (sprite->getTexture() == CCTextureCache::sharedTextureCache()->textureForKey(path.c_str())) overlay = name;
        }
      }
    }
    const char* expectedOverlay[] = {"", "", "", "pc_choose_messy_hair_overlay.png", "pc_choose_mud_overlay.png", "fleas"};
    EXPECT_EQ(overlay, expectedOverlay[kind]);

    const auto sounds = audioCallsOf("playEffect");
    ASSERT_EQ(sounds.size(), 1u);
    const bool growls = kind == 1 || kind == 3 || kind == 4;
    const std::string prefix = growls ? "pcsfx_little_growl_" : "pcsfx_panting_";
    EXPECT_EQ(sounds[0].path.rfind(prefix, 0), 0u) << sounds[0].path;
    choose->prepareToLeave();
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(SelectionKinds, AReactionEndsAndTheDogIsIdleAgain) {
  openScreen(gametest::kPhone320x480);
  CCUserSettings::sharedUserSettings()->setIntegerForKey(GameState::kChooseSceneEntered, 1);
  runScene(ChooseScene::scene());
  ChooseScene* choose = dynamic_cast<ChooseScene*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
  choose->showDog(6);
  advance(5);
  EXPECT_TRUE(choose->isDogIdle());
  EXPECT_TRUE(log.contains(" end: "));
  // Shown again while idle, it reacts again; its look (drawn once) stays.
  const void* kind = choose->getCurrentDog()->getUserData();
  clearAudio();
  choose->showDog(6);
  EXPECT_EQ(audioCallsOf("playEffect").size(), 1u);
  EXPECT_EQ(choose->getCurrentDog()->getUserData(), kind);
}

// The standing dog with the fleas, on the 320x480 and 640x1136 phones and the 1536x2048 tablet:
// with the room painted one colour and the play button hidden, every half second from the middle
// of its grow, each moment is drawn with the fleas and without them, and at most 5 % of the fleas'
// pixels may lie beside the dog (dogs 1, 4 and 8).
namespace {

constexpr ccColor4B kBackdrop{255, 0, 255, 255};

struct SelectionFleas : gametest::GameTestFixture, ::testing::WithParamInterface<gametest::DeviceScreen> {
  // Opens selections with one seed after another until the dog shows the fleas.
  ChooseScene* openWithFleas(int dog) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      seedRandom(seed);
      runScene(ChooseScene::scene());
      ChooseScene* choose =
          dynamic_cast<ChooseScene*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0)));
      if (!choose) return nullptr;
      choose->showDog(dog);
      CCSkeletonAnimation* shown = choose->getCurrentDog();
      if (shown && reinterpret_cast<intptr_t>(shown->getUserData()) == 5) return choose;
      choose->prepareToLeave();
    }
    return nullptr;
  }

  // Leaves the shown dog alone on a flat colour: the room, the list, the other dogs and the dog's
  // play button hidden.
  void paintOutTheRoom(ChooseScene* choose) {
    CCArray* children = choose->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (child != choose->getStandingDogLayer()) child->setVisible(false);
    }
    CCArray* dogs = choose->getStandingDogLayer()->getChildren();
    for (unsigned int i = 0; i < dogs->count(); ++i) {
      CCNode* dog = static_cast<CCNode*>(dogs->objectAtIndex(i));
      if (dog != choose->getCurrentDog()) dog->setVisible(false);
    }
    choose->getCurrentDog()->getChildByTag(ChooseScene::kPlayMenuTag)->setVisible(false);
    choose->addChild(CCLayerColor::create(kBackdrop), -1000);
  }

  static CCParticleSystem* fleasOf(CCNode* dog) {
    CCArray* children = dog->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (auto* fleas = dynamic_cast<CCParticleSystem*>(static_cast<CCNode*>(children->objectAtIndex(i))))
        return fleas;
    return nullptr;
  }

  std::vector<uint8_t> drawFrame(const std::string& name) {
    director()->drawScene();
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(view()->context()->readPixels(0, 0, screen().pixelWidth, screen().pixelHeight, pixels));
    if (const char* folder = std::getenv("CHOOSE_SHOTS")) savePng(std::string(folder) + "/" + name + ".png");
    return pixels;
  }

  static bool isBackdrop(const uint8_t* px) {
    return std::abs(px[0] - kBackdrop.r) <= 2 && std::abs(px[1] - kBackdrop.g) <= 2 &&
           std::abs(px[2] - kBackdrop.b) <= 2;
  }
};

}  // namespace

TEST_P(SelectionFleas, FleasStayOnTheStandingDog) {
  forgetPick();
  openScreen(GetParam());
  CCUserSettings::sharedUserSettings()->setIntegerForKey(GameState::kChooseSceneEntered, 1);
  std::ostringstream report;
  double worst = 0;
  for (int dog : {1, 4, 8}) {
    std::srand(50 + dog);  // the particles draw from the C library's rand
    ChooseScene* choose = openWithFleas(dog);
    ASSERT_NE(choose, nullptr) << "no seed gives dog " << dog << " the fleas";
    CCParticleSystem* fleas = fleasOf(choose->getCurrentDog());
    ASSERT_NE(fleas, nullptr);
    paintOutTheRoom(choose);
    advance(0.25);  // the dog is growing
    for (int step = 0; step < 8; ++step) {
      const std::string name = std::string("selection_fleas_") + GetParam().name + "_dog" +
                               std::to_string(dog) + "_" + std::to_string(step);
      const std::vector<uint8_t> withFleas = drawFrame(name);
      fleas->setVisible(false);
      const std::vector<uint8_t> without = drawFrame(name + "_bare");
      fleas->setVisible(true);
      size_t fleaPixels = 0, beside = 0;
      for (size_t i = 0; i < without.size(); i += 4) {
        if (std::equal(&withFleas[i], &withFleas[i] + 3, &without[i])) continue;
        ++fleaPixels;
        if (isBackdrop(&without[i])) ++beside;
      }
      const double share =
          fleaPixels ? 100.0 * static_cast<double>(beside) / static_cast<double>(fleaPixels) : 0;
      report << "\n  dog " << dog << " at " << 0.25 + 0.5 * step << " s: " << share << " % of " << fleaPixels;
      worst = std::max(worst, share);
      advance(0.5);
    }
    choose->prepareToLeave();
  }
  EXPECT_LE(worst, 5.0) << GetParam().name << ": fleas beside the standing dog" << report.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectionFleas,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136,
                                           gametest::kTablet1536x2048),
                         [](const auto& info) { return std::string("s") + info.param.name; });
