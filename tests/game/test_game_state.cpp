// The game state: the dog table by index (rows 1..7, row 8 for anything else) and the
// next-patient step (counted, flushed, every third press to the title).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GameTestFixture.h"
#include "engine/canvas.h"
#include "game/ChooseScene.h"
#include "game/GameState.h"
#include "game/IntroScene.h"
#include "host/foundation/UserDefaults.h"

using namespace canvas;

// Each row names an index and the breed, skeleton, coat and voice pitch expected for it; 0, 8, 9
// and -1 all expect the charlesSpaniel row, so both ends out of range are covered.
TEST(GameStateTable, DogRowsByIndex) {
  struct Row {
    int index;
    const char* breed;
    const char* skeleton;
    const char* coat;
    float pitch;
  } rows[] = {
      {0, "charlesSpaniel", "CharlesSpaniel", "doggy", 1.2f},  {1, "doggy", "Doggy", "doggy", 0.9f},
      {2, "dalmatian", "Dalmatian", "dalmatian", 0.98f},       {3, "bassethound", "BassetHound", "basset", 1.0f},
      {4, "greyDoggy", "GreyDoggy", "grey_doggy", 1.0f},       {5, "beagle", "Beagle", "basset", 1.2f},
      {6, "labrador", "Labrador", "black", 0.9f},              {7, "whiteShepherd", "WhiteShepherd", "dalmatian", 0.9f},
      {8, "charlesSpaniel", "CharlesSpaniel", "doggy", 1.2f},  {9, "charlesSpaniel", "CharlesSpaniel", "doggy", 1.2f},
      {-1, "charlesSpaniel", "CharlesSpaniel", "doggy", 1.2f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const DogInfo& dog = GameState::dogForIndex(r.index);
    EXPECT_STREQ(dog.breedName, r.breed);
    EXPECT_STREQ(dog.skeletonBase, r.skeleton);
    EXPECT_STREQ(dog.coatWord, r.coat);
    EXPECT_FLOAT_EQ(dog.voicePitch, r.pitch);
    // Only indices 1..8 are also checked against the global breedNames array, offset by one: index
    // 8 reads breedNames[7], the charlesSpaniel row that 0, 9 and -1 get.
    if (r.index >= 1 && r.index <= 8) {
      EXPECT_STREQ(breedNames[r.index - 1], r.breed);
    }
  }
}

// An empty subclass only gives these tests their own suite name on the shared game fixture.
struct NextPatient : gametest::GameTestFixture {};

TEST_F(NextPatient, PressesLeadToSelectionSelectionTitleAndCountInTheFile) {
  openScreen(gametest::kPhone320x480);
  runScene(CCScene::create());
  // The path is read once so that a fresh UserDefaults built on it later reads the disk, not the
  // in-memory settings.
  const std::string file = host::UserDefaults::standardFilePath();
  // Every third press goes to the title: presses 3 and 6 expect Title, the others DogSelection.
  const GameState::Destination expected[] = {
      GameState::Destination::DogSelection, GameState::Destination::DogSelection, GameState::Destination::Title,
      GameState::Destination::DogSelection, GameState::Destination::DogSelection, GameState::Destination::Title};
  for (int press = 1; press <= 6; ++press) {
    SCOPED_TRACE(press);
    EXPECT_EQ(GameState::goToNextPatient(), expected[press - 1]);
    // Counted and flushed at once: the file on disk holds the new count.
    EXPECT_EQ(host::UserDefaults(file).integerForKey(GameState::kNextPatientCount), press);
    // One tick lets the requested scene replace the empty one, and the scene that then runs is a
    // fade transition.
    tick();
    EXPECT_NE(dynamic_cast<CCTransitionFade*>(runningScene()), nullptr) << "through a fade";
    // After 0.55 s more the fade is expected to be over, so the running scene's first child is the
    // destination layer that the branch below checks.
    advance(0.55);
    ASSERT_NE(runningScene(), nullptr);
    ASSERT_GE(runningScene()->getChildrenCount(), 1u);
    CCNode* layer = static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0));
    if (expected[press - 1] == GameState::Destination::Title) {
      EXPECT_NE(dynamic_cast<IntroScene*>(layer), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<ChooseScene*>(layer), nullptr);
    }
  }
}

TEST_F(NextPatient, ACountAtTheLargestStoredValueStaysThere) {
  openScreen(gametest::kPhone320x480);
  runScene(CCScene::create());
  // The count is set to INT32_MAX through the engine's settings object before counting.
  CCUserSettings::sharedUserSettings()->setIntegerForKey(GameState::kNextPatientCount, std::numeric_limits<int32_t>::max());
  // Counting from 2147483647 returns 2147483647 again instead of wrapping to -2147483648.
  EXPECT_EQ(GameState::incrementCounter(GameState::kNextPatientCount, true), std::numeric_limits<int32_t>::max());
}

// A count past 32 bits in the settings file (edited by hand) stays at the counter's largest value
// when counted and saved back, instead of going round to a negative or a small number.
TEST_F(NextPatient, ACountPastThirtyTwoBitsInTheFileIsSavedBackAsTheLargest) {
  openScreen(gametest::kPhone320x480);
  runScene(CCScene::create());
  const std::string file = host::UserDefaults::standardFilePath();
  for (const char* key : {GameState::kIntroSceneEnteredCount, GameState::kChooseSceneCounter}) {
    // 2147483648 is one past INT32_MAX and 4294967295 is UINT32_MAX; cut to 32 bits they would
    // become -2147483648 and -1.
    for (const std::int64_t stored : {std::int64_t{2147483648}, std::int64_t{4294967295}}) {
      SCOPED_TRACE(std::string(key) + " = " + std::to_string(stored));
      host::UserDefaults::standard().setInteger(key, stored);
      EXPECT_EQ(GameState::incrementCounter(key, true), std::numeric_limits<int32_t>::max());
      // A fresh reader on the file checks that the clamped value is what was flushed to disk.
      EXPECT_EQ(host::UserDefaults(file).integerForKey(key), std::numeric_limits<int32_t>::max());
    }
  }
}
