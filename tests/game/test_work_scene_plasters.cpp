// The treatment scene's plasters, cast and bin: choosing a plaster sticks it on the treated spot,
// it becomes removable only after its 5-9 s wait, and is thrown into the bin by a release (along
// a curve) or by a drag into the bin; the cast likewise, and the cast wins over a plaster under
// one touch; the bandage choice makes the cast.
#include <cmath>
#include <string>

#include "test_work_scene_tools.h"

using namespace canvas;
using worktest::WorkToolTest;
using worktest::fingerFor;
using worktest::shows;
using worktest::worldPosition;

namespace {

struct Plasters : WorkToolTest {
  CCSprite* soreSpot(unsigned int i) { return static_cast<CCSprite*>(work->soreSpots->objectAtIndex(i)); }

  // The plaster tray as the end of the spot view opens it: busy, dimmed, the plaster menu on.
  void openPlasterTray() {
    work->selectionTray->setVisible(true);
    work->selectionTray->setScale(1.0f);
    work->plasterMenu->setVisible(true);
    work->plasterMenu->setEnabled(true);
    work->bandageMenu->setVisible(false);
    work->touchState = WorkScene::STATE_BUSY;
  }

  // Where a design of a choice menu is on the screen.
  CCPoint designAt(CCArray* buttons, int design) {
    return worldPosition(static_cast<CCNode*>(buttons->objectAtIndex(static_cast<unsigned>(design - 1))));
  }

  // Places a plaster and lets it wobble at once (the 5-9 s wait has its own test).
  CCSprite* removablePlasterOn(CCSprite* spot, int design) {
    CCSprite* plaster = placeOn(spot, design);
    plaster->stopAllActions();
    work->startWobble(plaster);
    return plaster;
  }

  CCSprite* placeOn(CCSprite* spot, int design) {
    work->currentSpot = spot;
    work->chosenPlasterFrame = "doc_work_plaster_type_body_" + std::to_string(design) + ".png";
    work->placePlaster();
    return static_cast<CCSprite*>(work->plasters->objectAtIndex(work->plasters->count() - 1));
  }

  bool binParked() {
    return std::abs(work->bin->getPositionX() - 1.2f * W()) < 0.01f &&
           std::abs(work->bin->getPositionY() + 0.2f * H()) < 0.01f;
  }
  bool binIn() {
    return std::abs(work->bin->getPositionX() - 0.9f * W()) < 0.01f &&
           std::abs(work->bin->getPositionY() - 0.1f * H()) < 0.01f;
  }

  // The cast shown and removable, as the x-ray's broken leg leaves it.
  void castReady() {
    work->bandageBody->setOpacity(255);
    work->bandageBody->setTag(WorkScene::TAG_REMOVABLE);
  }
};

}  // namespace

TEST_F(Plasters, AChosenPlasterCoversTheSpotAndIsThrownAwayAfterItsWobble) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(false);
  advance(1.0);
  CCSprite* spot = soreSpot(0);
  work->currentSpot = spot;
  openPlasterTray();
  clearAudio();
  tick();
  shot("plaster_tray_open");
  tap(designAt(work->plasterButtons, 7));
  EXPECT_EQ(work->chosenPlasterFrame, "doc_work_plaster_type_body_7.png");
  EXPECT_FALSE(work->plasterMenu->isEnabled());
  tick(2);
  ASSERT_EQ(work->plasters->count(), 1u);
  CCSprite* plaster = static_cast<CCSprite*>(work->plasters->objectAtIndex(0));
  EXPECT_TRUE(shows(plaster, "doc_work_plaster_type_body_7.png"));
  EXPECT_EQ(plaster->getParent(), work->problemLayer);
  EXPECT_FLOAT_EQ(plaster->getPositionX(), spot->getPositionX());
  EXPECT_FLOAT_EQ(plaster->getPositionY(), spot->getPositionY());
  EXPECT_GE(plaster->getRotation(), 35);
  EXPECT_LE(plaster->getRotation(), 54);
  EXPECT_EQ(plaster->getRotation(), static_cast<float>(static_cast<int>(plaster->getRotation())));
  EXPECT_FLOAT_EQ(plaster->getScale(), 0.8f);
  EXPECT_EQ(work->soreSpots->count(), 2u);
  EXPECT_EQ(played("jm_sticker_1.mp3") + played("jm_sticker_2.mp3"), 1u);
  EXPECT_EQ(played("ToolTray_SlideUp.mp3"), 1u);
  advance(0.3);
  EXPECT_FALSE(work->selectionTray->isVisible());
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  advance(1.5);
  EXPECT_EQ(spot->getOpacity(), 0);
  EXPECT_FALSE(work->basicTasksDone[5]);  // two spots are left

  // Not yet wobbling: a touch on it takes nothing.
  advance(2.8);  // 4.9 s after placing
  EXPECT_NE(plaster->getTag(), WorkScene::TAG_REMOVABLE);
  const CCPoint at = worldPosition(plaster);
  tap(at);
  EXPECT_FALSE(work->carryingToBin);
  EXPECT_EQ(work->heldItem, nullptr);
  advance(0.3);
  EXPECT_TRUE(binParked());
  advance(4.2);  // 9.4 s after placing
  ASSERT_EQ(plaster->getTag(), WorkScene::TAG_REMOVABLE);
  advance(0.3);
  EXPECT_NE(plaster->getScale(), 0.8f);  // wobbling

  // Peeled off: the bin slides in; released anywhere, the plaster flies into it.
  clearAudio();
  touchDown(at.x, at.y);
  EXPECT_EQ(work->heldItem, plaster);
  EXPECT_TRUE(work->carryingToBin);
  EXPECT_TRUE(work->carryingPlaster);
  EXPECT_FLOAT_EQ(plaster->getScale(), 1.0f);
  EXPECT_EQ(played("jm_plaster.mp3"), 1u);
  advance(0.25);
  EXPECT_TRUE(binIn());
  const CCPoint away(0.3f * W(), 0.7f * H());
  moveTo(away);
  tick();
  shot("plaster_carried_bin_in");
  EXPECT_NEAR(plaster->getPositionX(), away.x, 0.5f);
  release(away);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  plaster->retain();
  advance(0.25);
  shot("plaster_flying_to_bin");
  // Half way along the curve through (W/2, H/2) and (W, 0) it is beyond the straight line.
  EXPECT_GT(plaster->getPositionX(), 0.5f * W());
  advance(0.3);
  EXPECT_EQ(plaster->getParent(), nullptr);
  EXPECT_FALSE(plaster->isVisible());
  EXPECT_NEAR(plaster->getPositionX(), 0.9f * W(), 0.01f);  // where the bin waited
  EXPECT_NEAR(plaster->getPositionY(), 0.1f * H(), 0.01f);
  plaster->release();
  EXPECT_EQ(work->plasters->count(), 0u);
  EXPECT_EQ(work->heldItem, nullptr);
  EXPECT_FALSE(work->carryingToBin);
  EXPECT_EQ(played("unwrapwrapper.wav"), 1u);
  advance(0.5);
  EXPECT_TRUE(binParked());
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
}

TEST_F(Plasters, APlasterDraggedIntoTheBinsBoxGoesIn) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(false);
  CCSprite* plaster = removablePlasterOn(soreSpot(0), 12);
  tick();
  ASSERT_EQ(plaster->getTag(), WorkScene::TAG_REMOVABLE);
  clearAudio();
  const CCPoint at = worldPosition(plaster);
  touchDown(at.x, at.y);
  advance(0.3);
  ASSERT_TRUE(binIn());
  // Over the bin but too high: nothing yet.
  const CCPoint binAt = work->bin->getPosition();
  moveTo(CCPoint(binAt.x, 0.25f * H()));
  EXPECT_EQ(work->heldItem, plaster);
  moveTo(binAt);
  EXPECT_EQ(work->heldItem, nullptr);
  EXPECT_EQ(work->plasters->count(), 0u);
  EXPECT_EQ(work->problemLayer->getChildByTag(WorkScene::TAG_REMOVABLE), nullptr);
  EXPECT_EQ(played("unwrapwrapper.wav"), 1u);
  moveTo(binAt + CCPoint(5, 5));
  release(binAt + CCPoint(5, 5));
  advance(0.6);
  EXPECT_TRUE(binParked());
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  EXPECT_EQ(played("unwrapwrapper.wav"), 1u);
}

TEST_F(Plasters, ThePlasterOnTheLastSpotCompletesTheSoreSpots) {
  startVisit(gametest::kPhone640x1136, 1, 2);
  readyTray(false);
  ASSERT_EQ(work->soreSpots->count(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(work->basicTasksDone[5]);
    placeOn(soreSpot(0), i + 1);
  }
  EXPECT_EQ(work->soreSpots->count(), 0u);
  EXPECT_TRUE(work->basicTasksDone[5]);
  EXPECT_EQ(work->plasters->count(), 3u);
}

TEST_F(Plasters, PlastersArePickedOnlyWhileNoToolIsInUse) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(false);
  CCSprite* plaster = removablePlasterOn(soreSpot(0), 1);
  tick();
  ASSERT_EQ(plaster->getTag(), WorkScene::TAG_REMOVABLE);
  // Tweezers carrying a splinter stay where the finger leaves them: a tool is still in use.
  pick(WorkScene::TAG_BUTTON_TWEEZERS);
  CCSprite* tweezers = work->toolSprite(WorkScene::TAG_TOOL_TWEEZERS);
  const CCPoint onSplinter = fingerFor(tweezers, 0.05f, 0.05f, worldPosition(work->problemLayer->getChildByTag(WorkScene::TAG_SPLINTER)));
  moveTo(onSplinter);
  ASSERT_TRUE(work->tweezersCarrying);
  release(onSplinter);
  const CCPoint at = worldPosition(plaster);
  touchDown(at.x, at.y);
  EXPECT_FALSE(work->carryingToBin);
  EXPECT_EQ(work->heldItem, tweezers);
  release(at);
}

TEST_F(Plasters, TheCastAfterABreakIsThrownAwayLikeAPlasterAndStaysGone) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(false);
  castReady();
  CCSprite* cast = work->bandageBody;
  const CCPoint at = worldPosition(cast);
  clearAudio();
  touchDown(at.x, at.y);
  EXPECT_EQ(work->heldItem, cast);
  EXPECT_TRUE(work->carryingToBin);
  EXPECT_FALSE(work->carryingPlaster);
  EXPECT_EQ(played("jm_plaster.mp3"), 0u);
  advance(0.25);
  EXPECT_TRUE(binIn());
  release(at);
  advance(0.55);
  EXPECT_EQ(cast->getParent(), work->problemLayer);  // the cast stays on the layer, hidden
  EXPECT_FALSE(cast->isVisible());
  EXPECT_EQ(work->heldItem, nullptr);
  EXPECT_EQ(played("unwrapwrapper.wav"), 1u);
  advance(0.5);
  EXPECT_TRUE(binParked());
  // Thrown away once: a touch where it was takes nothing and brings no bin.
  const CCPoint there = worldPosition(cast);
  touchDown(there.x, there.y);
  EXPECT_FALSE(work->carryingToBin);
  EXPECT_EQ(work->heldItem, nullptr);
  advance(0.3);
  EXPECT_TRUE(binParked());
  release(there);

  // Dragged into the bin's box, a cast goes in as well.
  newVisit(1, 2);
  readyTray(false);
  castReady();
  const CCPoint again = worldPosition(work->bandageBody);
  touchDown(again.x, again.y);
  advance(0.3);
  moveTo(work->bin->getPosition());
  EXPECT_FALSE(work->bandageBody->isVisible());
  EXPECT_EQ(work->heldItem, nullptr);
  release(work->bin->getPosition());
}

TEST_F(Plasters, TheCastWinsOverAPlasterUnderOneTouch) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(false);
  CCSprite* plaster = removablePlasterOn(soreSpot(0), 4);
  plaster->setPosition(work->bandageBody->getPosition() + CCPoint(12, 0));
  tick();
  ASSERT_EQ(plaster->getTag(), WorkScene::TAG_REMOVABLE);
  castReady();
  const CCPoint at = worldPosition(work->bandageBody);
  touchDown(at.x, at.y);
  EXPECT_EQ(work->heldItem, work->bandageBody);
  EXPECT_FALSE(work->carryingPlaster);
  // The plaster was taken first: it stopped wobbling and stays on the dog.
  EXPECT_FLOAT_EQ(plaster->getScale(), 1.0f);
  EXPECT_EQ(plaster->getParent(), work->problemLayer);
  release(at);
  advance(1.2);
  EXPECT_FALSE(work->bandageBody->isVisible());
  EXPECT_TRUE(plaster->isVisible());
  EXPECT_EQ(work->plasters->count(), 1u);
}

TEST_F(Plasters, TheBandageChoiceDressesTheCast) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(true);
  clearAudio();
  work->startBandageChoice();
  work->resetTouchState();  // the x-ray's sequence resets the state right after
  EXPECT_TRUE(work->selectionTray->isVisible());
  EXPECT_TRUE(work->bandageMenu->isVisible());
  EXPECT_TRUE(work->bandageMenu->isEnabled());
  EXPECT_FALSE(work->plasterMenu->isVisible());
  EXPECT_EQ(played("ToolTray_SlideUp.mp3"), 1u);
  tick();
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  advance(0.6);
  EXPECT_FLOAT_EQ(work->selectionTray->getScale(), 1.0f);
  shot("bandage_tray_open");
  work->selectionTrayOpen = true;
  tap(designAt(work->bandageButtons, 11));
  EXPECT_EQ(work->chosenBandageFrame, "doc_work_bandage_type_body_11.png");
  EXPECT_TRUE(shows(work->bandageBody, "doc_work_bandage_type_body_11.png"));
  EXPECT_FALSE(work->bandageMenu->isEnabled());
  EXPECT_FALSE(work->selectionTrayOpen);
  EXPECT_TRUE(work->expertTasksDone[4]);
  work->bandageBody->setOpacity(255);
  advance(0.4);
  shot("cast_dressed");
  EXPECT_FALSE(work->selectionTray->isVisible());
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  EXPECT_EQ(played("ToolTray_SlideUp.mp3"), 2u);
}
