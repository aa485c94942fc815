// The treatment scene's completion steps (the muddy coat's sponge and towel, the rash's tissue, the
// buttons that come in after the opening problem) and its reward trays: presents and food dropped
// on the window's diagonal, the bin, the food tray's second page and its companion games that
// open a store page only behind a passed parental gate.
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "StandInTuckboxManager.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "host/ui/Application.h"
#include "test_work_scene_fixture.h"
#include "work_scene_queries.h"

using namespace canvas;
using worktest::WorkSceneTest;
using worktest::worldPosition;

namespace {

constexpr int kRash = 1, kCone = 2, kMud = 4;

struct Completion : WorkSceneTest {};

struct Trays : WorkSceneTest {
  // A visit whose opening problem is over and whose rewards are open and settled.
  void openTrays(const gametest::DeviceScreen& screen) {
    startVisit(screen, 1, kCone);
    skipFirstProblem();
    work->openRewards();
    advance(0.8);
  }
  // A button of a tray's menu by its tag.
  CCNode* trayButton(CCSprite* tray, int tag) {
    CCArray* children = tray->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (dynamic_cast<CCMenu*>(child) && child->getChildByTag(tag)) return child->getChildByTag(tag);
    }
    return nullptr;
  }
  // Every dropped item lies on the diagonal from (0.2, 0.2) to (0.8, 0.8) of the window.
  void expectOnDiagonal(CCNode* holder) {
    const CCExtent s = visibleSize();
    CCArray* items = holder->getChildren();
    ASSERT_NE(items, nullptr);
    for (unsigned int i = 0; i < items->count(); ++i) {
      const CCPoint p = static_cast<CCNode*>(items->objectAtIndex(i))->getPosition();
      EXPECT_NEAR(p.x / s.width, p.y / s.height, 1e-4f);
      EXPECT_GE(p.x / s.width, 0.2f - 1e-4f);
      EXPECT_LE(p.x / s.width, 0.8f + 1e-4f);
    }
  }
};

}  // namespace

TEST_F(Completion, SpongeThenTowelEndTheMuddyCoat) {
  startVisit(gametest::kPhone320x480, 3, kMud);
  advance(0.5);
  const float W = visibleSize().width;
  CCSprite* water = static_cast<CCSprite*>(work->getChildByTag(WorkScene::TAG_WATER));
  CCNode* sponge = work->toolLayer->getChildByTag(WorkScene::TAG_SPONGE);
  CCNode* towel = work->toolLayer->getChildByTag(WorkScene::TAG_TOWEL);
  ASSERT_TRUE(water && sponge && towel);

  // The sponge scrubs until the muck is gone.
  clearAudio();
  work->scrubSpeedA->setSpeed(20);
  work->scrubSpeedB->setSpeed(20);
  advance(0.3);
  EXPECT_TRUE(work->muckDone);
  EXPECT_FALSE(work->waterDone);
  EXPECT_EQ(audioCallsOf("playEffect", "jm_checklist_star.mp3").size(), 1u);
  EXPECT_EQ(chimes(), 1u);
  ASSERT_NE(work->towelSpeed, nullptr);
  EXPECT_EQ(water->getActionByTag(WorkScene::TAG_WATER), work->towelSpeed);
  EXPECT_EQ(work->towelSpeed->getSpeed(), 0);
  advance(0.5);
  EXPECT_NEAR(sponge->getPositionX(), 1.5f * W, 0.5f);
  EXPECT_NEAR(towel->getPositionX(), 0.85f * W, 0.5f);

  // With the towel off the water nothing fades, however long.
  const GLubyte opacity = water->getOpacity();
  advance(5);
  EXPECT_EQ(water->getOpacity(), opacity);
  EXPECT_FALSE(work->waterDone);
  EXPECT_TRUE(water->isVisible());

  // The towel rubs: the water fades, hides and the drying ends.
  work->towelSpeed->setSpeed(1);
  advance(2.55);
  EXPECT_TRUE(work->waterDone);
  EXPECT_FALSE(water->isVisible());
  EXPECT_EQ(work->firstProblemKind, WorkScene::FIRST_PROBLEM_MUD);
  advance(0.5);
  EXPECT_NEAR(towel->getPositionX(), 1.5f * W, 0.5f);
  // One second after the water, the checkup; one more and the buttons come in.
  advance(0.55);
  EXPECT_EQ(work->firstProblemKind, -1);
  EXPECT_TRUE(work->trayReady);
  EXPECT_FALSE(work->tickleEnabled);
  advance(1.0);
  EXPECT_TRUE(work->tickleEnabled);
  advance(1.6);
  EXPECT_NEAR(work->nextButton->getPositionX(), W - 0.55f * work->nextButton->getContentSize().width, 0.5f);
  EXPECT_NEAR(work->checklistButton->getPositionX(), 0.9f * W, 0.5f);
}

TEST_F(Completion, TheTissueEndsTheRashWithTheCardAndCogPutBackOnAPhone) {
  startVisit(gametest::kPhone640x1136, 2, kRash);
  advance(2.5);
  ASSERT_NE(work->instructionCard, nullptr);
  EXPECT_TRUE(work->instructionCard->isVisible());
  CCNode* tissue = work->toolLayer->getChildByTag(WorkScene::TAG_TISSUE);
  ASSERT_NE(tissue, nullptr);

  // After the dabs the sore spot fades under the tissue; its end is the rash's end.
  work->soreSpotView->runAction(work->tissueSpeedB);
  work->tissueSpeedB->setSpeed(20);
  clearAudio();
  advance(0.1);
  EXPECT_EQ(work->firstProblemKind, -1);
  EXPECT_EQ(audioCallsOf("playEffect", "jm_checklist_star.mp3").size(), 1u);
  EXPECT_EQ(work->getChildByTag(WorkScene::TAG_SETTINGS_COG)->getZOrder(), 499);
  advance(0.5);
  EXPECT_FALSE(work->instructionCard->isVisible());
  EXPECT_NEAR(tissue->getPositionX(), 1.5f * visibleSize().width, 0.5f);
  EXPECT_FALSE(work->trayReady);
  advance(1.8);
  EXPECT_TRUE(work->trayReady);
}

TEST_F(Completion, OnATabletTheRashLeavesTheCardAndTheCogAlone) {
  startVisit(gametest::kTablet768x1024, 2, kRash);
  advance(2.5);
  const int cogZ = work->getChildByTag(WorkScene::TAG_SETTINGS_COG)->getZOrder();
  work->finishRash();
  advance(0.6);
  EXPECT_TRUE(work->instructionCard->isVisible());
  EXPECT_EQ(work->getChildByTag(WorkScene::TAG_SETTINGS_COG)->getZOrder(), cogZ);
}

TEST_F(Trays, ASecondPressWhileTheTraySlidesIsIgnoredAndPresentsLandOnTheDiagonal) {
  openTrays(gametest::kPhone320x480);
  CCSprite* tray = work->presentTrayCover;
  ASSERT_NE(tray, nullptr);
  EXPECT_FALSE(tray->isVisible());
  EXPECT_EQ(work->trashCan->getScale(), 0);
  clearAudio();
  tap(worldPosition(work->presentButton));
  EXPECT_TRUE(tray->isVisible());
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 1u);
  advance(0.2);
  work->togglePresentTray(nullptr);  // the close button pressed during the slide
  advance(0.3);
  EXPECT_TRUE(tray->isVisible());
  EXPECT_NEAR(tray->getPositionY(), visibleSize().height / 2, 0.5f);
  EXPECT_EQ(work->dimLayer->getOpacity(), 120);
  shot("rewards_present_tray");

  // A present drops onto the scene, the tray closes and the bin grows in.
  CCNode* third = trayButton(tray, 2);
  ASSERT_NE(third, nullptr);
  tap(worldPosition(third));
  ASSERT_EQ(work->presentItems->getChildrenCount(), 1u);
  advance(0.4);
  EXPECT_FALSE(tray->isVisible());
  EXPECT_FALSE(work->dimLayer->isVisible());
  EXPECT_FLOAT_EQ(work->trashCan->getScale(), 1.0f);
  // A second present from the reopened tray lands on the same diagonal.
  tap(worldPosition(work->presentButton));
  advance(0.5);
  tap(worldPosition(trayButton(tray, 11)));
  advance(0.5);
  EXPECT_EQ(work->presentItems->getChildrenCount(), 2u);
  expectOnDiagonal(work->presentItems);
  shot("rewards_presents_dropped");
}

TEST_F(Trays, FoodDropsAndMoreFoodScrollsToTheSecondPage) {
  openTrays(gametest::kTablet768x1024);
  CCSprite* tray = work->foodTrayCover;
  tap(worldPosition(work->foodButton));
  advance(0.5);
  EXPECT_TRUE(tray->isVisible());
  EXPECT_EQ(work->foodPageDots[0]->getOpacity(), 255);
  EXPECT_EQ(work->foodPageDots[1]->getOpacity(), 75);
  shot("rewards_food_tray");

  // More food: the second page with the companion games.
  CCNode* pageOne = static_cast<CCNode*>(work->foodPages->getContainer()->getChildren()->objectAtIndex(0));
  CCArray* pageOneChildren = pageOne->getChildren();
  CCNode* moreFood = nullptr;
  for (unsigned int i = 0; i < pageOneChildren->count(); ++i) {
    CCNode* menu = static_cast<CCNode*>(pageOneChildren->objectAtIndex(i));
    if (menu->getChildrenCount() == 1) moreFood = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0));
  }
  ASSERT_NE(moreFood, nullptr);
  tap(worldPosition(moreFood));
  advance(0.45);
  EXPECT_NEAR(work->foodPages->getContentOffset().x, -256, 0.01f);
  EXPECT_EQ(work->foodPageDots[0]->getOpacity(), 75);
  EXPECT_EQ(work->foodPageDots[1]->getOpacity(), 255);
  shot("rewards_food_page_two");

  // Back on page one, a food drops on the diagonal and the tray closes.
  work->foodPages->setContentOffset(CCPointZero, false);
  CCMenu* foods = nullptr;
  for (unsigned int i = 0; i < pageOneChildren->count(); ++i)
    if (static_cast<CCNode*>(pageOneChildren->objectAtIndex(i))->getChildrenCount() == 12)
      foods = static_cast<CCMenu*>(pageOneChildren->objectAtIndex(i));
  ASSERT_NE(foods, nullptr);
  tap(worldPosition(foods->getChildByTag(5)));
  advance(0.4);
  ASSERT_EQ(work->foodItems->getChildrenCount(), 1u);
  EXPECT_FALSE(tray->isVisible());
  expectOnDiagonal(work->foodItems);
  EXPECT_FLOAT_EQ(work->trashCan->getScale(), 1.0f);
}

TEST_F(Trays, ACompanionGameOpensOneHttpsStorePageOnlyAfterThePassedGate) {
  auto framework = testsupport::StandInTuckboxManager::install();
  auto app = host::Application::shared();
  app->setURLOpener("true");  // a stand-in opener that does nothing
  app->clearOpenedURLs();
  openTrays(gametest::kPhone640x1136);
  tap(worldPosition(work->foodButton));
  advance(0.5);
  work->showFoodPromoPage(nullptr);
  advance(0.5);

  // The button asks for the gate; nothing opens until the framework reports it passed.
  CCNode* holder = nullptr;
  CCNode* pageTwo = static_cast<CCNode*>(work->foodPages->getContainer()->getChildren()->objectAtIndex(1));
  for (unsigned int i = 0; i < pageTwo->getChildrenCount(); ++i) {
    CCNode* child = static_cast<CCNode*>(pageTwo->getChildren()->objectAtIndex(i));
    if (child->getChildrenCount() == 1) holder = child;
  }
  ASSERT_NE(holder, nullptr);
  CCNode* game = static_cast<CCNode*>(holder->getChildren()->objectAtIndex(0))->getChildByTag(432);
  ASSERT_NE(game, nullptr);
  tap(worldPosition(game));
  EXPECT_EQ(framework->count("showParentalGate"), 1);
  app->waitForURLOpeners();
  EXPECT_TRUE(app->openedURLs().empty());
  testsupport::StandInTuckboxManager::passGate();
  testsupport::StandInTuckboxManager::passGate();  // a second pass answers no request
  app->waitForURLOpeners();
  const std::vector<std::string> opened = app->openedURLs();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
  EXPECT_NE(opened[0].find("id1000000432"), std::string::npos) << opened[0];
  EXPECT_TRUE(log.contains("GOT VALID SWIPE - PARENTLAYER with ID 432"));

  // Each known id opens its own https page with the store's query keys; other ids open nothing.
  app->clearOpenedURLs();
  for (int id : {12, 22, 152, 432, 0, 6, 87786687}) work->parentalGatePassed(id);
  app->waitForURLOpeners();
  const std::vector<std::string> pages = app->openedURLs();
  ASSERT_EQ(pages.size(), 4u);
  for (const std::string& page : pages) {
    EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
    EXPECT_NE(page.find("mt="), std::string::npos) << page;
    EXPECT_NE(page.find("at=Kp7wZr"), std::string::npos) << page;
  }
  EXPECT_NE(pages[0], pages[1]);
  EXPECT_NE(pages[2], pages[3]);
  app->setURLOpener("");
  app->clearOpenedURLs();
}

TEST_F(Trays, ClearingTheStageSendsTheToolsAwayAndHidesTheBar) {
  startVisit(gametest::kPhone320x480, 1, kCone);
  skipFirstProblem();
  const float W = visibleSize().width;
  work->progressBar->show(nullptr);
  advance(2.5);  // the next and checklist buttons are in
  work->openRewards();
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  advance(0.6);
  EXPECT_NEAR(work->toolTray->getPositionX(), -0.5f * W, 0.5f);
  EXPECT_NEAR(work->traySwitchButton->getPositionX(), -0.5f * W, 0.5f);
  EXPECT_NEAR(work->checklistButton->getPositionX(), 1.5f * W, 0.5f);
  EXPECT_NEAR(work->getChildByTag(WorkScene::TAG_BASIC_TAB)->getPositionX(), -0.5f * W, 0.5f);
  EXPECT_FLOAT_EQ(work->getChildByTag(WorkScene::TAG_EXPERT_TAB)->getScale(), 0.6f);
  advance(1.0);
  EXPECT_FALSE(work->progressBar->isVisible());
  EXPECT_NEAR(work->rewardMenu->getPositionY(), 0, 0.01f);
  shot("rewards_open");
}
