// The treatment scene's goal: completeTask and its star flight, the tasks the update loop notices,
// the end of a visit and the way out, the checklist panel and its celebrations, the buttons,
// dragging dropped rewards, and the x-ray picture seen only through the screen.
#include <cstdlib>

#include "GameTestFixture.h"
#include "engine/support/CCUserSettings.h"
#include "game/QFProgressTimer.h"
#include "test_work_scene_fixture.h"

using namespace canvas;
using worktest::WorkSceneTest;

namespace {

struct Checklist : WorkSceneTest {
  CCNode* place(int i) { return static_cast<CCNode*>(work->trayPlaces->objectAtIndex(static_cast<unsigned>(i))); }
  CCNode* panelStar(int k) { return static_cast<CCNode*>(work->checklistStars->objectAtIndex(static_cast<unsigned>(k))); }
  void closePanel() {
    work->toggleChecklist();
    advance(0.5);
  }
};

}  // namespace

TEST_F(Checklist, ACompletedTaskFliesItsStarToTheTrayAndTheChecklist) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  struct Case {
    bool expert;
    int index;
    int panelStar;
  } cases[] = {{false, 2, 3}, {true, 4, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    if (c.expert) {
      work->switchTray();
      advance(0.55);
    }
    bool* flags = c.expert ? work->expertTasksDone : work->basicTasksDone;
    clearAudio();
    work->completeTask(flags, c.index);
    EXPECT_TRUE(flags[c.index]);
    EXPECT_EQ(audioCallsOf("playEffect", "jm_checklist_star.mp3").size(), 1u);
    EXPECT_TRUE(work->flyingStar->isVisible());
    EXPECT_TRUE(work->starBurst->isActive());
    // The place shows its star from the next update on.
    tick();
    EXPECT_TRUE(place(c.index)->isVisible());
    // The star lands on the place's star.
    advance(0.75);
    CCNode* target = place(c.index)->getChildByTag(WorkScene::TAG_TRAY_PLACE_STAR);
    const CCPoint landing = place(c.index)->convertToWorldSpace(target->getPosition());
    EXPECT_NEAR(work->flyingStar->getPositionX(), landing.x, 0.5f);
    EXPECT_NEAR(work->flyingStar->getPositionY(), landing.y, 0.5f);
    EXPECT_FALSE(work->flyingStar->isVisible());
    // A second completion plays nothing; the checklist button celebrates once after 1 s.
    work->completeTask(flags, c.index);
    EXPECT_EQ(audioCallsOf("playEffect", "jm_checklist_star.mp3").size(), 1u);
    clearAudio();
    advance(0.4);
    EXPECT_EQ(chimes(), 1u);  // the checklist button's quiet burst
    // The panel shows star 5 - i of the set.
    work->toggleChecklist();
    EXPECT_TRUE(panelStar(c.panelStar)->isVisible());
    for (int k = 0; k < 12; ++k) {
      if (k == c.panelStar || k == 3) continue;
      EXPECT_FALSE(panelStar(k)->isVisible()) << k;
    }
    EXPECT_EQ(std::string(work->basicCountLabel->getString()), "1");
    EXPECT_EQ(std::string(work->expertCountLabel->getString()), c.expert ? "1" : "0");
    advance(0.6);
    closePanel();
  }
}

TEST_F(Checklist, TheUpdateNoticesSplintersRashAndFleaSpotsGone) {
  startVisit(gametest::kPhone320x480, 4, 2);
  skipFirstProblem();
  tick(3);
  EXPECT_FALSE(work->basicTasksDone[4]);
  EXPECT_FALSE(work->expertTasksDone[0]);
  EXPECT_FALSE(work->expertTasksDone[3]);

  for (int tag : {WorkScene::TAG_SPLINTER, WorkScene::TAG_GLASS})
    while (CCNode* piece = work->problemLayer->getChildByTag(tag)) piece->setTag(0);
  tick();
  EXPECT_TRUE(work->basicTasksDone[4]);

  // A rash spot faded to nothing counts as treated though it is still there.
  CCArray* children = work->problemLayer->getChildren();
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCSprite* child = static_cast<CCSprite*>(children->objectAtIndex(i));
    if (child->getTag() == WorkScene::TAG_RASH) child->setOpacity(0);
  }
  tick();
  EXPECT_TRUE(work->expertTasksDone[0]);

  // Flea spots count only when no close-up is open.
  work->touchState = WorkScene::STATE_MAGNIFIER;
  for (unsigned int i = 0; i < work->fleaSpots->count(); ++i)
    static_cast<CCNode*>(work->fleaSpots->objectAtIndex(i))->setTag(-1);
  tick(2);
  EXPECT_FALSE(work->expertTasksDone[3]);
  work->touchState = WorkScene::STATE_IDLE;
  tick();
  EXPECT_TRUE(work->expertTasksDone[3]);
}

TEST_F(Checklist, TheTwelfthTaskGivesTheGiftThenTheChecklistAndTheWayOut) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  for (int i = 0; i < 6; ++i) work->basicTasksDone[i] = work->expertTasksDone[i] = true;
  work->expertTasksDone[5] = false;
  work->completeTask(work->expertTasksDone, 5);
  EXPECT_TRUE(work->giftButton->isVisible());
  EXPECT_TRUE(work->visitComplete);
  EXPECT_FALSE(work->checklistPanel->isVisible());
  advance(1.4);
  EXPECT_FALSE(work->checklistPanel->isVisible());
  advance(0.15);
  EXPECT_TRUE(work->checklistPanel->isVisible());
  EXPECT_TRUE(work->nextPuppyButton->isVisible());
  advance(3.0);

  // The next-patient button now leaves: counted, flushed, and the dog selection follows.
  clearAudio();
  work->menuCallback(work->nextPuppyButton);
  EXPECT_EQ(CCUserSettings::sharedUserSettings()->integerForKey("nextPatientCount"), 1);
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 1u);
  EXPECT_FALSE(audioCallsOf("stopAllEffects").empty());
  EXPECT_NE(defaultsFileText().find("nextPatientCount"), std::string::npos);
  advance(1.0);
  tick(2);
  EXPECT_TRUE(log.contains("WORKSCENE DESTRUCTOR"));
}

namespace {

struct GiftPress : worktest::WorkSceneTest, ::testing::WithParamInterface<gametest::DeviceScreen> {};

}  // namespace

// The gift shows beside the checklist button: a tap on its middle opens the rewards, not the list.
TEST_P(GiftPress, ATapOnTheGiftOpensTheRewards) {
  startVisit(GetParam(), 1, 2);
  skipFirstProblem();
  advance(2.0);  // the checklist button has slid in
  for (int i = 0; i < 6; ++i) work->basicTasksDone[i] = work->expertTasksDone[i] = true;
  work->expertTasksDone[5] = false;
  work->completeTask(work->expertTasksDone, 5);
  advance(0.5);
  tap(work->giftButton->getParent()->convertToWorldSpace(work->giftButton->getPosition()));
  EXPECT_TRUE(work->rewardsOpen);
  EXPECT_FALSE(work->checklistPanel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, GiftPress, ::testing::ValuesIn(gametest::allScreens()),
                         [](const ::testing::TestParamInfo<gametest::DeviceScreen>& info) {
                           return std::string("s") + info.param.name;
                         });

TEST_F(Checklist, ButtonsDoNothingWhileACloseUpIsOpenAndOpenTheChecklistOtherwise) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  work->touchState = WorkScene::STATE_MAGNIFIER;
  work->menuCallback(work->checklistButton);
  work->menuCallback(work->nextButton);
  EXPECT_FALSE(work->checklistPanel->isVisible());
  work->touchState = WorkScene::STATE_IDLE;
  // The next button before the end of a visit shows the checklist with its next-patient button.
  work->menuCallback(work->nextButton);
  EXPECT_TRUE(work->checklistPanel->isVisible());
  EXPECT_TRUE(work->nextPuppyButton->isVisible());
  advance(0.6);
  // Its close button (touched inside it) closes it.
  const CCPoint close = work->checklistPanel->convertToWorldSpace(work->checklistCloseButton->getPosition());
  tap(close);
  advance(0.6);
  EXPECT_FALSE(work->checklistPanel->isVisible());
  // The next-patient button of an unfinished visit opens the rewards early.
  work->menuCallback(work->nextPuppyButton);
  EXPECT_TRUE(work->visitComplete);
  EXPECT_TRUE(work->rewardsOpen);
  advance(0.7);
  EXPECT_NEAR(work->rewardMenu->getPositionY(), 0, 0.01f);
}

TEST_F(Checklist, TheChecklistButtonWhileThePanelShrinksLeavesTheCogWorking) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  auto cogEnabled = [this] {
    auto* menu = dynamic_cast<CCMenu*>(work->getChildByTag(WorkScene::TAG_SETTINGS_COG));
    return menu && menu->isEnabled();
  };
  ASSERT_TRUE(cogEnabled());
  work->menuCallback(work->checklistButton);
  EXPECT_FALSE(cogEnabled()) << "the cog rests while the panel is up";
  advance(0.6);
  tap(work->checklistPanel->convertToWorldSpace(work->checklistCloseButton->getPosition()));
  EXPECT_TRUE(cogEnabled());
  advance(0.1);  // shrinking away
  ASSERT_TRUE(work->checklistPanel->isVisible());
  work->menuCallback(work->checklistButton);
  EXPECT_TRUE(cogEnabled());
  advance(0.6);
  EXPECT_FALSE(work->checklistPanel->isVisible());
  EXPECT_TRUE(cogEnabled());
}

TEST_F(Checklist, CelebrationsFireTenThenFifteenThenNone) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  for (int i = 0; i < 6; ++i) work->basicTasksDone[i] = true;
  clearAudio();
  work->showChecklistForNextPatient();
  advance(3.0);
  EXPECT_EQ(chimes(), 10u);
  closePanel();

  for (int i = 0; i < 6; ++i) work->expertTasksDone[i] = true;
  clearAudio();
  work->showChecklistForNextPatient();
  advance(4.0);
  EXPECT_EQ(chimes(), 15u);
  closePanel();

  clearAudio();
  work->showChecklistForNextPatient();
  advance(3.0);
  EXPECT_EQ(chimes(), 0u);
}

TEST_F(Checklist, ClosingACloseUpReturnsTheToolAndKeepsTheTeethProgress) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  const float W = visibleSize().width;
  work->toolButton = work->trayButton(WorkScene::TAG_BUTTON_TOOTHBRUSH);
  work->heldItem = work->toolSprite(WorkScene::TAG_TOOL_TOOTHBRUSH);
  work->heldItem->setVisible(true);
  work->touchState = WorkScene::STATE_MAGNIFIER;
  work->progressBar->setPercentage(40);
  work->closeCloseUp();
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  EXPECT_FLOAT_EQ(work->teethProgress, 40);
  advance(0.55);
  EXPECT_NEAR(work->magnifier->getPositionX(), 1.5f * W, 1.0f);
  advance(0.4);
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  EXPECT_EQ(work->toolButton, nullptr);
  EXPECT_EQ(work->heldItem, nullptr);
}

namespace {

struct Rewards : WorkSceneTest {
  // The reward trays fill these holders; here the test drops the items itself.
  CCSprite* drop(bool food, const CCPoint& at) {
    CCNode*& holder = food ? work->foodItems : work->presentItems;
    if (!holder) {
      holder = CCNode::create();
      work->addChild(holder, 50);
    }
    CCSprite* item = CCSprite::create(food ? "9. Food/sans_food_1.png" : "9. Present/ear_tray_present_item_1.png");
    item->setPosition(at);
    holder->addChild(item);
    return item;
  }
};

}  // namespace

TEST_F(Rewards, ATappedItemIsLetGoSilentlyAndADraggedOneChimes) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  work->openRewards();
  advance(0.7);
  const CCPoint start(100, 200);
  CCSprite* present = drop(false, start);
  drop(true, CCPoint(250, 420));  // keeps the food holder in place
  tick(40);
  clearAudio();

  // A tap picks and lets go without a sound; the next drag elsewhere moves nothing.
  tap(start);
  EXPECT_EQ(work->draggedReward, nullptr);
  touchDown(60, 300);
  touchMove(70, 310);
  touchUp(70, 310);
  EXPECT_NEAR(present->getPositionX(), start.x, 0.5f);
  EXPECT_EQ(chimes(), 0u);

  // A real drag moves it and ends with a chime and a burst.
  touchDown(start.x, start.y);
  EXPECT_EQ(work->draggedReward, present);
  touchMove(140, 240);
  EXPECT_NEAR(present->getPositionX(), 140, 0.5f);
  touchUp(140, 240);
  EXPECT_EQ(chimes(), 2u);  // the gated chime and the burst's own
  EXPECT_EQ(work->draggedReward, nullptr);
  EXPECT_FALSE(work->rewardDragging);
}

TEST_F(Rewards, PresentsGoInTheTrashAndFoodInTheMouth) {
  startVisit(gametest::kPhone320x480, 1, 2);
  skipFirstProblem();
  work->openRewards();
  advance(0.7);
  const float W = visibleSize().width, H = visibleSize().height;
  work->trashCan->setScale(1.0f);
  CCSprite* present = drop(false, CCPoint(0.5f * W, 0.3f * H));
  CCSprite* food = drop(true, CCPoint(0.8f * W, 0.3f * H));
  present->retain();
  food->retain();

  // The present's inner box reaches the trash can: it is thrown away and the drag ends.
  clearAudio();
  touchDown(present->getPositionX(), present->getPositionY());
  const CCRectangle trash = work->trashCan->boundingBox();
  const CCPoint inTrash(trash.origin.x + trash.size.width / 2, trash.origin.y + trash.size.height / 2);
  touchMove(inTrash.x, inTrash.y);
  EXPECT_EQ(work->draggedReward, nullptr);
  EXPECT_EQ(audioCallsOf("playEffect", "unwrapwrapper.wav").size(), 1u);
  touchUp(inTrash.x, inTrash.y);
  EXPECT_EQ(chimes(), 0u);
  advance(0.6);
  EXPECT_EQ(present->getParent(), nullptr);

  // Food near the mouth is eaten: no bark, an eating sound, a burst of the fireworks. (The dog's
  // voice may have gone to an idle bark meanwhile: it is ready again for the meal.)
  advance(1.3);
  work->dogVoiceReady = true;
  clearAudio();
  const CCPoint mouth(0.55f * W, 0.6f * H);
  touchDown(food->getPositionX(), food->getPositionY());
  touchMove(mouth.x + 10, mouth.y);
  EXPECT_EQ(work->draggedReward, nullptr);
  EXPECT_TRUE(work->fireworks->isActive());
  EXPECT_EQ(audioCallsOf("playEffect", "pcsfx_bark_1.mp3").size() + audioCallsOf("playEffect", "pcsfx_bark_2.mp3").size(), 0u);
  bool ate = false;
  for (const auto& call : audioCallsOf("playEffect")) ate |= call.path.rfind("pcsfx_eat_", 0) == 0;
  EXPECT_TRUE(ate);
  touchUp(mouth.x + 10, mouth.y);
  advance(0.6);
  EXPECT_EQ(food->getParent(), nullptr);
  EXPECT_FALSE(work->fireworks->isActive());
  present->release();
  food->release();
}

namespace {

struct XrayWindow : WorkSceneTest {};

bool same(const testsupport::Rgba& a, const testsupport::Rgba& b) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > 1) return false;
  return true;
}

}  // namespace

TEST_F(XrayWindow, ThePictureShowsOnlyUnderTheBrush) {
  startVisit(gametest::kPhone320x480, 2, 2);
  skipFirstProblem();
  advance(4.0);
  const float W = visibleSize().width, H = visibleSize().height;
  // Hold the dog and the arrow still so that only the x-ray changes the picture.
  work->dogSkeleton->timeScale = 0;
  work->hintArrow->setVisible(false);
  const CCPoint a(0.3f * W, 0.85f * H), b(0.75f * W, 0.85f * H);
  tick();
  const testsupport::Rgba plainA = pixelAt(a.x, a.y), plainB = pixelAt(b.x, b.y);

  // The x-ray is in use; its screen (kept invisible here) carries the brush.
  work->toolButton = work->trayButton(WorkScene::TAG_BUTTON_XRAY);
  CCSprite* screen = work->toolSprite(WorkScene::TAG_TOOL_XRAY_SCREEN);
  screen->setVisible(false);
  screen->setPosition(a);
  tick();
  shot("xray_reveal_a");
  EXPECT_FALSE(same(pixelAt(a.x, a.y), plainA));
  EXPECT_TRUE(same(pixelAt(b.x, b.y), plainB));

  screen->setPosition(b);
  tick();
  shot("xray_reveal_b");
  EXPECT_TRUE(same(pixelAt(a.x, a.y), plainA));
  EXPECT_FALSE(same(pixelAt(b.x, b.y), plainB));

  // The joystick's push stops short of the visible area's edge: a move that would cross it is dropped.
  work->xrayScrollVelocity = CCPoint(0, 3);
  screen->setPosition(CCPoint(0.5f * W, H - screen->getContentSize().height / 2 - 2));
  tick();
  EXPECT_NEAR(screen->getPositionY(), H - screen->getContentSize().height / 2 - 2, 0.01f);
  work->xrayScrollVelocity = CCPoint(0, -3);
  tick();
  EXPECT_NEAR(screen->getPositionY(), H - screen->getContentSize().height / 2 - 5, 0.01f);
}
