// The treatment scene's close-ups played with synthetic touches: the mouth (teeth brushed over two
// openings), the paw nails (clipped, all at once too), the spot (shaved and disinfected, up to the
// plaster choice), the fleas (sprayed and swatted, hopping only on the lens's glass and sitting
// apart all over it) and the sore paw of the opening rash.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/ScreenFlags.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "work_tool_test.h"

using namespace canvas;
using worktest::fingerFor;
using worktest::shows;

namespace {

struct CloseUps : worktest::ToolTest {
  CCMenu* closeMenu() { return static_cast<CCMenu*>(work->magnifier->getChildByTag(WorkScene::TAG_CLOSE_UP_MENU)); }
  CCPoint closeButton() {
    CCNode* item = static_cast<CCNode*>(closeMenu()->getChildren()->objectAtIndex(0));
    return work->magnifier->convertToWorldSpace(item->getPosition());
  }
  bool magnifierShows(const std::string& file) {
    return work->magnifier->getTexture() == CCTextureCache::sharedTextureCache()->addImage(file.c_str());
  }
  std::string coat() { return work->coatWord->cString(); }

  // Drags the tool from its slot until the close-up opens, and waits for it to settle.
  void openWith(int buttonTag, int spriteTag, float fx, float fy, const CCPoint& target) {
    const CCPoint slot = buttonCentre(buttonTag);
    touchDown(slot.x, slot.y);
    moveTo(CCPoint(0.5f * size.width, 0.9f * size.height));
    moveTo(fingerFor(work->toolSprite(spriteTag), fx, fy, target));
    ASSERT_EQ(work->touchState, WorkScene::STATE_MAGNIFIER);
    advance(1.05);
    ASSERT_TRUE(work->magnifierSettled);
  }
};

}  // namespace

// ---- Mouth ---------------------------------------------------------------------------------------

TEST_F(CloseUps, TeethBrushedAcrossTwoOpeningsKeepTheirProgress) {
  visit(gametest::kPhone320x480);
  CCSprite* brush = work->toolSprite(WorkScene::TAG_TOOL_TOOTHBRUSH);
  const CCPoint mouth(0.55f * size.width, 0.6f * size.height);
  clearAudio();
  openWith(WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH, 0.6f, 0.9f, mouth);
  EXPECT_TRUE(work->magnifier->isVisible());
  EXPECT_NEAR(work->magnifier->getPositionX(), 0.525f * size.width, 0.5f);
  EXPECT_TRUE(magnifierShows("pc_work_mag_mouth_" + coat() + ".png"));
  EXPECT_TRUE(work->cleanTeeth->isVisible());
  EXPECT_FALSE(work->spotCut->isVisible());
  EXPECT_TRUE(closeMenu()->isVisible());
  EXPECT_TRUE(closeMenu()->isEnabled());
  EXPECT_TRUE(work->progressBar->isVisible());
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), 0);
  shot("mouth_open");

  // The teeth's five stains lie within the brush head's reach of their middle: one step each per move.
  const CCPoint middle = work->cleanTeeth->convertToWorldSpace(WorkScene::localPoint(work->cleanTeeth, 0.5f, 0.4f));
  const CCPoint atTeeth = fingerFor(brush, 0.9f, 0.65f, middle);
  for (int i = 0; i < 100; ++i) moveTo(atTeeth + CCPoint(static_cast<float>(i % 2), 0));
  for (unsigned int i = 0; i < work->teethStains->count(); ++i)
    EXPECT_EQ(static_cast<CCSprite*>(work->teethStains->objectAtIndex(i))->getOpacity(), 155);
  const float progress = work->progressBar->getPercentage();
  EXPECT_NEAR(progress, 100 * 100.0f / 255, 0.05f);
  const auto loops = audioCallsOf("playEffect", "pc_toothbrush.mp3");
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_TRUE(loops[0].loop);
  shot("mouth_brushing");
  // Lifted, the brush stays in the close-up and its loop stops.
  touchUp(lastFinger.x, lastFinger.y);
  EXPECT_TRUE(stopped(loops[0].soundId));
  EXPECT_EQ(work->heldItem, brush);

  // Closed early: the brush goes home and the progress is kept.
  tap(closeButton());
  EXPECT_FLOAT_EQ(work->teethProgress, progress);
  advance(0.9);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH);
  EXPECT_FALSE(work->basicTasksDone[1]);
  advance(0.5);  // the bar has slid away

  // The second opening starts from there and finishes the teeth, once.
  openWith(WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH, 0.6f, 0.9f, mouth);
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), progress);
  for (int i = 0; i < 160; ++i) moveTo(atTeeth + CCPoint(static_cast<float>(i % 2), 0));
  EXPECT_TRUE(work->basicTasksDone[1]);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  EXPECT_NEAR(work->progressBar->getPercentage(), 100 - 100.0f / 255, 0.05f);
  touchUp(lastFinger.x, lastFinger.y);
  advance(0.55);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);  // the close-up slides out
  advance(0.9);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH);
  EXPECT_NEAR(work->magnifier->getPositionX(), 1.5f * size.width, 0.5f);
  for (const auto& loop : audioCallsOf("playEffect", "pc_toothbrush.mp3")) EXPECT_TRUE(stopped(loop.soundId));

  // Clean teeth: the brush over the mouth opens nothing.
  const CCPoint slot = buttonCentre(WorkScene::TAG_BUTTON_TOOTHBRUSH);
  touchDown(slot.x, slot.y);
  moveTo(fingerFor(brush, 0.6f, 0.9f, mouth));
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  touchUp(lastFinger.x, lastFinger.y);
  advance(0.4);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH);
}

// ---- Paw nails -----------------------------------------------------------------------------------

TEST_F(CloseUps, NailsAreClippedOneByOneAndTheTaskCompletesOnce) {
  visit(gametest::kPhone320x480, 7);
  CCSprite* clippers = work->toolSprite(WorkScene::TAG_TOOL_CLIPPERS);
  clearAudio();
  openWith(WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS, 0.6f, 0.9f,
           CCPoint(0.55f * size.width, 0.5f * size.height));
  EXPECT_TRUE(magnifierShows("pc_work_mag_paws_white.png"));  // dog 7's paws
  ASSERT_EQ(work->longNails->count(), 6u);
  shot("nails_open");

  auto nail = [this](unsigned int i) { return static_cast<CCSprite*>(work->longNails->objectAtIndex(i)); };
  for (unsigned int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(nail(i)->isVisible());
    const CCPoint tip = work->magnifier->convertToWorldSpace(nail(i)->getPosition());
    moveTo(fingerFor(clippers, 0.95f, 0.85f, tip));
    EXPECT_EQ(nail(i)->getOpacity(), 0);
    EXPECT_EQ(static_cast<CCSprite*>(nail(i)->getChildByTag(WorkScene::TAG_CHOPPED_NAIL))->getOpacity(), 255);
    EXPECT_EQ(work->basicTasksDone[0], i == 5);
    if (i == 2) {
      tick();
      EXPECT_EQ(clippers->getTexture(),
                CCTextureCache::sharedTextureCache()->addImage("pc_work_mag_paws_clippers_closed_right.png"));
      shot("nails_cut");
    }
    advance(0.3);  // the tip drops and the clippers open
  }
  EXPECT_EQ(clippers->getTexture(), CCTextureCache::sharedTextureCache()->addImage("pc_work_mag_paws_clippers_open_right.png"));
  size_t clips = 0;
  for (const auto& call : audioCallsOf("playEffect")) clips += call.path.rfind("pc_nail_clippers_", 0) == 0 ? 1 : 0;
  EXPECT_EQ(clips, 6u);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  touchUp(lastFinger.x, lastFinger.y);
  advance(1.0);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS);
}

TEST_F(CloseUps, AllNailsCutInOneMoveCompleteTheTaskOnce) {
  visit(gametest::kPhone320x480);
  CCSprite* clippers = work->toolSprite(WorkScene::TAG_TOOL_CLIPPERS);
  openWith(WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS, 0.6f, 0.9f,
           CCPoint(0.55f * size.width, 0.5f * size.height));
  EXPECT_TRUE(magnifierShows("pc_work_mag_paws_" + coat() + ".png"));
  // The six nails moved together under one blade.
  const CCPoint together = static_cast<CCNode*>(work->longNails->objectAtIndex(2))->getPosition();
  for (unsigned int i = 0; i < 6; ++i) static_cast<CCNode*>(work->longNails->objectAtIndex(i))->setPosition(together);
  clearAudio();
  const CCPoint finger = fingerFor(clippers, 0.95f, 0.85f, work->magnifier->convertToWorldSpace(together));
  moveTo(finger);
  moveTo(finger + CCPoint(1, 0));
  EXPECT_TRUE(work->basicTasksDone[0]);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  touchUp(lastFinger.x, lastFinger.y);
  advance(0.35);
  int tips = 0;
  CCArray* children = work->getChildren();
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCSprite* child = dynamic_cast<CCSprite*>(static_cast<CCObject*>(children->objectAtIndex(i)));
    if (child && shows(child, "pc_work_mag_paw_nail_top_right.png")) ++tips;
  }
  EXPECT_EQ(tips, 6);  // one falling tip per nail
  advance(1.0);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
}

// ---- Spot: shave, disinfect, then the plaster choice ---------------------------------------------

namespace {

struct SpotView : CloseUps {
  // The glove has found the first sore spot, as its own rule does: the spot close-up opens and
  // the glove stays where it found it.
  CCSprite* openSpot() {
    const CCPoint slot = buttonCentre(WorkScene::TAG_BUTTON_GLOVE);
    touchDown(slot.x, slot.y);
    touchUp(slot.x, slot.y + 1);
    advance(0.4);
    touchDown(slot.x, slot.y);
    moveTo(CCPoint(0.5f * size.width, 0.7f * size.height));
    CCSprite* spot = static_cast<CCSprite*>(work->soreSpots->objectAtIndex(0));
    work->spotFound = true;
    work->currentSpot = spot;
    work->openCloseUp();
    work->stopLoopingEffect();
    touchUp(lastFinger.x, lastFinger.y);
    advance(1.05);
    return spot;
  }
  CCSprite* overlay() { return static_cast<CCSprite*>(work->spotCut->getChildByTag(WorkScene::TAG_SWAB_OVERLAY)); }
  int tuftsLeft() {
    int n = 0;
    for (CCSprite* tuft : work->tufts) n += tuft->getTag() == WorkScene::TAG_TUFT ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(SpotView, ShavedThenDisinfectedTheSpotAsksForAPlaster) {
  visit(gametest::kPhone320x480);
  work->soundGateTimer = 0;
  CCSprite* spot = openSpot();
  ASSERT_TRUE(work->toolButton);
  ASSERT_EQ(work->touchState, WorkScene::STATE_MAGNIFIER);
  EXPECT_TRUE(magnifierShows("pc_work_mag_spot_" + coat() + ".png"));
  EXPECT_TRUE(work->spotCut->isVisible());
  EXPECT_EQ(work->spotCut->getOpacity(), 255);
  EXPECT_EQ(tuftsLeft(), 4);
  EXPECT_TRUE(work->shaveHintShown);
  EXPECT_NEAR(work->shaver->getPositionX(), 0.3f * size.width, 0.5f);
  shot("spot_open");
  clearAudio();

  // A tap on the shaver takes it; tufts within its reach (their own positions in the close-up)
  // fly off as it passes.
  tap(work->shaver->getPosition());
  ASSERT_EQ(work->heldItem, work->shaver);
  const float reach = isShortPhone ? 60.0f : 120.0f;
  touchDown(work->shaver->getPositionX(), work->shaver->getPositionY());
  moveTo(fingerFor(work->shaver, 0.8f, 0.8f, work->tufts[0]->getPosition() + CCPoint(reach + 2, 0)));
  EXPECT_EQ(work->tufts[0]->getTag(), WorkScene::TAG_TUFT);
  const auto loops = audioCallsOf("playEffect", "ShaverA_UseItem_Loop.mp3");
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_TRUE(loops[0].loop);
  moveTo(fingerFor(work->shaver, 0.8f, 0.8f, work->tufts[0]->getPosition() + CCPoint(reach - 2, 0)));
  EXPECT_EQ(work->tufts[0]->getTag(), -1);
  for (int i = 1; i < 4; ++i) moveTo(fingerFor(work->shaver, 0.8f, 0.8f, work->tufts[i]->getPosition()));
  EXPECT_EQ(tuftsLeft(), 0);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  EXPECT_EQ(played("vamp_chime_short.mp3"), 1u);
  EXPECT_TRUE(stopped(loops[0].soundId));
  EXPECT_EQ(work->heldItem, nullptr);  // the shaver no longer follows
  moveTo(lastFinger + CCPoint(5, 5));
  touchUp(lastFinger.x, lastFinger.y);
  EXPECT_TRUE(work->swab->isVisible());
  advance(2.2);
  EXPECT_NEAR(work->swab->getPositionX(), 0.3f * size.width, 0.5f);
  EXPECT_NEAR(work->swab->getPositionY(), 0.3f * size.height, 0.5f);
  EXPECT_NEAR(work->shaver->getPositionX(), 1.5f * size.width, 0.5f);
  EXPECT_TRUE(work->progressBar->isVisible());
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), 0);
  shot("spot_shaved");

  // The swab paints the cut purple only near it, one step per move.
  clearAudio();
  tap(work->swab->getPosition());
  ASSERT_EQ(work->heldItem, work->swab);
  touchDown(work->swab->getPositionX(), work->swab->getPositionY());
  const CCPoint cut = work->magnifier->convertToWorldSpace(work->spotCut->getPosition());
  const CCPoint far = fingerFor(work->swab, 0.2f, 0.9f, cut + CCPoint(0, -101));
  for (int i = 0; i < 10; ++i) moveTo(far + CCPoint(static_cast<float>(i % 2), 0));
  EXPECT_EQ(overlay()->getOpacity(), 0);
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), 0);
  const CCPoint near = fingerFor(work->swab, 0.2f, 0.9f, cut + CCPoint(0, -98));
  for (int i = 0; i < 100; ++i) moveTo(near + CCPoint(static_cast<float>(i % 2), 0));
  EXPECT_EQ(overlay()->getOpacity(), 100);
  EXPECT_NEAR(work->progressBar->getPercentage(), 100 * 100.0f / 255, 0.01f);
  shot("spot_swabbing");
  for (int i = 0; i < 155; ++i) moveTo(near + CCPoint(static_cast<float>(i % 2), 0));
  EXPECT_EQ(overlay()->getOpacity(), 255);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  EXPECT_EQ(work->heldItem, work->toolSprite(WorkScene::TAG_TOOL_GLOVE));
  EXPECT_EQ(work->soreSpots->indexOfObject(spot), kInvalidIndex);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  const auto swabLoops = audioCallsOf("playEffect", "pcsfx_swab_1.mp3");
  ASSERT_EQ(swabLoops.size(), 1u);
  EXPECT_TRUE(stopped(swabLoops[0].soundId));
  touchUp(lastFinger.x, lastFinger.y);

  // The plaster tray comes up, and the close-up slides away behind it.
  advance(0.55);
  EXPECT_TRUE(work->selectionTray->isVisible());
  EXPECT_TRUE(work->plasterMenu->isVisible());
  EXPECT_TRUE(work->plasterMenu->isEnabled());
  EXPECT_FALSE(work->bandageMenu->isVisible());
  EXPECT_EQ(played("ToolTray_SlideUp.mp3"), 1u);
  EXPECT_FALSE(static_cast<CCMenu*>(work->getChildByTag(WorkScene::TAG_BUTTON_MENU))->isEnabled());
  advance(0.6);
  EXPECT_FLOAT_EQ(work->selectionTray->getScale(), 1.0f);
  EXPECT_EQ(work->dimLayer->getOpacity(), 120);
  EXPECT_FALSE(closeMenu()->isEnabled());
  advance(0.5);
  EXPECT_NEAR(work->magnifier->getPositionX(), 1.5f * size.width, 0.5f);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  EXPECT_LT(spot->getOpacity(), 255);  // its fade carries on
  shot("spot_plaster_choice");
}

// ---- Fleas ---------------------------------------------------------------------------------------

namespace {

struct FleaView : CloseUps {
  // The spray has found the first flea spot, as its own rule does; the other spots count as done.
  void openFleas() {
    showExpertTray();
    for (unsigned int i = 1; i < work->fleaSpots->count(); ++i)
      static_cast<CCNode*>(work->fleaSpots->objectAtIndex(i))->setTag(-1);
    const CCPoint slot = buttonCentre(WorkScene::TAG_BUTTON_FLEA_SPRAY);
    touchDown(slot.x, slot.y);
    moveTo(CCPoint(0.5f * size.width, 0.7f * size.height));
    work->fleaSpotFound = true;
    work->currentFleaSpot = static_cast<CCSprite*>(work->fleaSpots->objectAtIndex(0));
    work->openCloseUp();
    touchUp(lastFinger.x, lastFinger.y);
    advance(1.05);
  }
  CCSprite* flea(unsigned int i) { return static_cast<CCSprite*>(work->flies->objectAtIndex(i)); }
  CCPoint fleaOnScreen(unsigned int i) { return work->magnifier->convertToWorldSpace(flea(i)->getPosition()); }
  // A point of the close-up that no flea covers.
  CCPoint clear() {
    for (float fy = 0.1f; fy < 0.5f; fy += 0.05f) {
      const CCPoint p = WorkScene::worldPoint(work->magnifier, 0.5f, fy);
      bool covered = false;
      for (unsigned int i = 0; i < work->flies->count(); ++i)
        covered = covered || flea(i)->boundingBox().containsPoint(work->magnifier->convertToNodeSpace(p));
      if (!covered) return p;
    }
    return CCPoint(0.95f * size.width, 0.95f * size.height);
  }
};

}  // namespace

TEST_F(FleaView, SprayedAndSwattedFleasCloseTheCloseUp) {
  visit(gametest::kPhone320x480);
  clearAudio();
  openFleas();
  CCSprite* spray = work->toolSprite(WorkScene::TAG_TOOL_FLEA_SPRAY);
  EXPECT_TRUE(magnifierShows("pc_work_mag_spot_" + coat() + ".png"));
  EXPECT_FALSE(work->spotCut->isVisible());
  ASSERT_GE(work->flies->count(), 3u);
  ASSERT_LE(work->flies->count(), 4u);
  for (unsigned int i = 0; i < work->flies->count(); ++i) {
    EXPECT_TRUE(flea(i)->isVisible());
    EXPECT_EQ(flea(i)->getOpacity(), 255);
  }
  const auto buzz = audioCallsOf("playEffect", "ans_fly_buzz_1.mp3");
  ASSERT_EQ(buzz.size(), 1u);
  EXPECT_TRUE(buzz[0].loop);
  EXPECT_EQ(work->buzzEffectId, buzz[0].soundId);
  // The spray waits at the side of the close-up; the finger no longer carries it.
  EXPECT_EQ(work->heldItem, nullptr);
  EXPECT_NEAR(spray->getPositionX(), 0.2f * size.width, 0.5f);
  EXPECT_NEAR(spray->getPositionY(), 0.5f * size.height, 0.5f);
  const CCPoint start = flea(0)->getPosition();
  advance(3.0);
  EXPECT_FALSE(flea(0)->getPosition().equals(start));  // hopping about
  shot("fleas_open");

  // A spray puff, then misses: at most one miss sound per half second.
  advance(0.6);
  clearAudio();
  tap(CCPoint(spray->getPositionX() - 0.5f * spray->getContentSize().width, spray->getPositionY()));
  EXPECT_EQ(played("ans_spray.mp3"), 1u);
  EXPECT_EQ(played("ans_fly_miss.mp3"), 0u);  // the puff took the gate
  advance(0.6);
  tap(clear());
  tap(clear());
  EXPECT_EQ(played("ans_fly_miss.mp3"), 1u);
  advance(0.6);
  tap(clear());
  EXPECT_EQ(played("ans_fly_miss.mp3"), 2u);

  // Swats: each tested flea that the tap misses may still take the gate for a miss.
  advance(0.6);
  clearAudio();
  tap(fleaOnScreen(0));
  EXPECT_EQ(played("ans_fly_splat.mp3"), 1u);
  EXPECT_EQ(played("ans_fly_miss.mp3"), 1u);
  CCSprite* splat = static_cast<CCSprite*>(flea(0)->getChildByTag(WorkScene::TAG_FLEA_SPLAT));
  EXPECT_EQ(splat->getOpacity(), 255);
  shot("fleas_swat");
  tick(2);
  EXPECT_LT(flea(0)->getOpacity(), 255);
  const CCPoint stopped0 = flea(0)->getPosition();
  // A swatted flea fades and cannot be swatted again; fleas that share a spot go together.
  tap(fleaOnScreen(0));
  EXPECT_EQ(played("ans_fly_splat.mp3"), 1u);
  for (unsigned int i = 1; i < work->flies->count(); ++i) {
    if (flea(i)->getOpacity() == 255) tap(fleaOnScreen(i));
    if (work->touchState == WorkScene::STATE_MAGNIFIER) tick(2);
  }
  EXPECT_EQ(played("ans_fly_splat.mp3"), work->flies->count());

  // No flea left: the close-up closes, the buzz stops, the spot is spent and the task is done.
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  EXPECT_TRUE(stopped(buzz[0].soundId));
  EXPECT_EQ(work->currentFleaSpot->getTag(), -1);
  advance(1.0);
  EXPECT_TRUE(flea(0)->getPosition().equals(stopped0));
  EXPECT_EQ(flea(0)->getOpacity(), 0);
  EXPECT_EQ(splat->getOpacity(), 0);
  tick();
  EXPECT_TRUE(work->expertTasksDone[3]);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  expectToolBack(WorkScene::TAG_BUTTON_FLEA_SPRAY, WorkScene::TAG_TOOL_FLEA_SPRAY);
}

// ---- The sore paw of the opening rash ------------------------------------------------------------

TEST_F(CloseUps, TheOpeningRashShowsTheSorePawWithoutAClose) {
  startVisit(gametest::kPhone640x1136, 2, 1);
  size = visibleSize();
  EXPECT_TRUE(work->magnifier->isVisible());
  EXPECT_TRUE(work->soreSpotView->isVisible());
  EXPECT_FALSE(work->cleanTeeth->isVisible());
  EXPECT_FALSE(closeMenu()->isVisible());
  EXPECT_TRUE(magnifierShows("pc_work_mag_paws_" + coat() + ".png"));
  // The picture waits 0.9 s before it slides in; taps count from 1 s.
  advance(0.8);
  EXPECT_NEAR(work->magnifier->getPositionX(), 1.5f * size.width, 0.5f);
  EXPECT_FALSE(work->magnifierSettled);
  advance(0.3);
  EXPECT_TRUE(work->magnifierSettled);
  advance(0.9);
  EXPECT_NEAR(work->magnifier->getPositionX(), 0.525f * size.width, 0.5f);
  shot("rash_paw");
}

namespace {

struct ShaverReach : SpotView, ::testing::WithParamInterface<gametest::DeviceScreen> {};

}  // namespace

TEST_P(ShaverReach, TuftsGoWithinTheScreensReach) {
  visit(GetParam());
  openSpot();
  const float reach = GetParam().designHeight == 480 ? 60.0f : 120.0f;
  tap(work->shaver->getPosition());
  ASSERT_EQ(work->heldItem, work->shaver);
  touchDown(work->shaver->getPositionX(), work->shaver->getPositionY());
  CCSprite* tuft = work->tufts[0];
  moveTo(fingerFor(work->shaver, 0.8f, 0.8f, tuft->getPosition() + CCPoint(0, -(reach + 1))));
  EXPECT_EQ(tuft->getTag(), WorkScene::TAG_TUFT);
  moveTo(fingerFor(work->shaver, 0.8f, 0.8f, tuft->getPosition() + CCPoint(0, -(reach - 1))));
  EXPECT_EQ(tuft->getTag(), -1);
  touchUp(lastFinger.x, lastFinger.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShaverReach, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string("s") + info.param.name; });

TEST_F(FleaView, ClosedEarlyTheFleasStopBuzzingAndTheSpotStaysToFind) {
  visit(gametest::kPhone320x480);
  clearAudio();
  openFleas();
  const auto buzz = audioCallsOf("playEffect", "ans_fly_buzz_1.mp3");
  ASSERT_EQ(buzz.size(), 1u);
  tap(closeButton());
  EXPECT_TRUE(stopped(buzz[0].soundId));
  advance(1.0);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_FLEA_SPRAY, WorkScene::TAG_TOOL_FLEA_SPRAY);
  EXPECT_EQ(work->currentFleaSpot->getTag(), WorkScene::TAG_FLEA_SPOT);
  EXPECT_FALSE(work->expertTasksDone[3]);
  // Opened again, one buzz plays.
  clearAudio();
  openFleas();
  EXPECT_EQ(audioCallsOf("playEffect", "ans_fly_buzz_1.mp3").size(), 1u);
  EXPECT_TRUE(audioCallsOf("stopEffect").empty());
}

// The fleas of the flea close-up hop about the lens's glass and never leave it: followed frame by
// frame for 15 s, every flea lies wholly on the glass, a circle of 0.45 of the picture's width
// round its middle inside the metal rim (the flea is 20 points in the 200-point lens), whatever
// the screen and wherever the close-up stands on it. Seed 82 gives a flea pauses so short that a
// hop begins before its last one is over.
namespace {

struct Hops {
  gametest::DeviceScreen screen;
  uint32_t seed;
};

void PrintTo(const Hops& hops, std::ostream* out) { *out << hops.screen.name << ", seed " << hops.seed; }

struct FleaHops : FleaView, ::testing::WithParamInterface<Hops> {};

}  // namespace

TEST_P(FleaHops, EveryFleaStaysOnTheLensGlass) {
  seedRandom(GetParam().seed);
  visit(GetParam().screen);
  openFleas();
  const CCExtent lens = work->magnifier->getContentSize();
  const CCPoint middle(0.5f * lens.width, 0.5f * lens.height);
  const float glass = 0.45f * lens.width;
  const unsigned int count = work->flies->count();
  std::vector<CCPoint> last(count);
  std::vector<int> moves(count, 0);
  for (unsigned int i = 0; i < count; ++i) last[i] = flea(i)->getPosition();
  // The frames run as the game runs them; only the drawing is left out, which moves nothing.
  work->setVisible(false);
  for (int frame = 0; frame < 15 * 60; ++frame) {
    tick();
    for (unsigned int i = 0; i < count; ++i) {
      const CCPoint at = flea(i)->getPosition();
      const float reach = at.getDistance(middle) + 0.5f * flea(i)->getContentSize().width;
      ASSERT_LE(reach, glass) << "flea " << i << " at (" << at.x << ", " << at.y << ") in the lens, frame " << frame;
      if (!at.equals(last[i])) ++moves[i];
      last[i] = at;
    }
  }
  for (unsigned int i = 0; i < count; ++i) EXPECT_GT(moves[i], 60) << "flea " << i << " hardly hopped";
}

// And each flea is seen as a flea of its own, over the whole glass: no two fleas sitting between
// their hops overlap (their middles a flea's width apart at least), hardly ever do two overlap at
// all (at most 5 % of the frames, as one hops past another), and they sit in the lower half of the
// glass as well as in the upper one, at least a quarter of their stops in each.
TEST_P(FleaHops, FleasSitApartAllOverTheGlass) {
  seedRandom(GetParam().seed);
  visit(GetParam().screen);
  openFleas();
  const CCExtent lens = work->magnifier->getContentSize();
  const unsigned int count = work->flies->count();
  std::vector<CCPoint> last(count);
  std::vector<bool> sat(count, false);
  for (unsigned int i = 0; i < count; ++i) last[i] = flea(i)->getPosition();
  int stops = 0, lowStops = 0, overlaps = 0;
  const float width = flea(0)->getContentSize().width;
  work->setVisible(false);
  const int frames = 15 * 60;
  for (int frame = 0; frame < frames; ++frame) {
    tick();
    std::vector<bool> sitting(count);
    for (unsigned int i = 0; i < count; ++i) {
      const CCPoint at = flea(i)->getPosition();
      sitting[i] = at.equals(last[i]);
      // A stop counts once, where it begins.
      if (sitting[i] && !sat[i]) {
        ++stops;
        lowStops += at.y < 0.5f * lens.height ? 1 : 0;
      }
      sat[i] = sitting[i];
      last[i] = at;
    }
    bool overlap = false;
    for (unsigned int i = 0; i < count; ++i)
      for (unsigned int j = i + 1; j < count; ++j) {
        overlap = overlap || last[i].getDistance(last[j]) < width;
        if (sitting[i] && sitting[j]) {
          ASSERT_GE(last[i].getDistance(last[j]), width)
              << "fleas " << i << " and " << j << " sit on each other, frame " << frame;
        }
      }
    overlaps += overlap ? 1 : 0;
  }
  EXPECT_LE(overlaps * 20, frames) << "two fleas overlap in " << overlaps << " of " << frames << " frames";
  ASSERT_GE(stops, 10);
  EXPECT_GE(lowStops * 4, stops) << lowStops << " of " << stops << " stops in the lower half of the glass";
  EXPECT_GE((stops - lowStops) * 4, stops)
      << stops - lowStops << " of " << stops << " stops in the upper half";
}

INSTANTIATE_TEST_SUITE_P(Screens, FleaHops,
                         ::testing::Values(Hops{gametest::kPhone320x480, gametest::kDefaultSeed},
                                           Hops{gametest::kPhone640x1136, gametest::kDefaultSeed},
                                           Hops{gametest::kTablet768x1024, gametest::kDefaultSeed},
                                           Hops{gametest::kPhone320x480, 82}),
                         [](const auto& info) {
                           return std::string("s") + info.param.screen.name + "_seed" + std::to_string(info.param.seed);
                         });
