// The opening problem of a visit played with its own tools: the cone off in five taps, six long
// tufts cut, six fleas washed off (each ending in endFirstProblem with the tool tray in), the
// sponge and the towel that advance their fades only while on the mud and the water, and three
// cream dabs on the sore paw that bring the tissue, which wipes only while on the spot.
#include <vector>

#include "game/QFProgressTimer.h"
#include "test_work_scene_tools.h"

using namespace canvas;
using worktest::WorkToolTest;
using worktest::childrenTagged;
using worktest::fingerFor;
using worktest::shows;
using worktest::worldPosition;

namespace {

struct FirstProblem : WorkToolTest {
  std::vector<CCNode*> onSkeleton(int tag) { return childrenTagged<CCNode>(work->dogSkeleton, {tag}); }
  CCSprite* tool(int tag) { return static_cast<CCSprite*>(work->toolLayer->getChildByTag(tag)); }

  // The opening problem is over and the tray has come in.
  void expectTrayIn() {
    EXPECT_EQ(work->firstProblemKind, -1);
    EXPECT_TRUE(work->trayReady);
    EXPECT_NEAR(work->toolTray->getPositionX(), 0.11f * W() - work->toolTray->getContentSize().width / 2, 0.01f);
    EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
    EXPECT_EQ(work->heldItem, nullptr);
  }
};

}  // namespace

TEST_F(FirstProblem, FiveTapsTakeTheConeOff) {
  startVisit(gametest::kPhone320x480, 1, 2);
  advance(1.0);
  CCNode* back = work->getChildByTag(WorkScene::TAG_CONE_BACK);
  CCNode* front = work->getChildByTag(WorkScene::TAG_CONE_FRONT);
  clearAudio();
  for (int i = 1; i <= 4; ++i) {
    tap(i % 2 ? worldPosition(front) : worldPosition(back) + CCPoint(0, 10));
    EXPECT_EQ(work->coneTaps, i);
    advance(0.15);
    EXPECT_GT(front->getScale(), 1.0f);  // the cone shakes
    advance(1.0);
    EXPECT_FLOAT_EQ(front->getScale(), 1.0f);
    EXPECT_NEAR(work->progressBar->getPercentage(), 20.0f * static_cast<float>(i), 0.01f);
  }
  EXPECT_EQ(played("thud.wav"), 4u);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 0u);
  shot("cone_four_taps");
  tap(worldPosition(front));
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  EXPECT_EQ(chimes(), 1u);  // a quiet star burst
  advance(0.5);
  // Taps after the fifth push the bar and play nothing.
  tap(worldPosition(front));
  EXPECT_EQ(work->coneTaps, 6);
  EXPECT_EQ(played("thud.wav"), 4u);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  EXPECT_EQ(work->firstProblemKind, WorkScene::FIRST_PROBLEM_CONE);
  advance(0.6);
  EXPECT_FALSE(work->firstProblemOnShow());
  advance(1.2);
  shot("cone_off_tray_in");
  EXPECT_LT(front->getPositionX(), -W());
  EXPECT_GT(back->getPositionX(), W());
  EXPECT_LT(back->getPositionY(), -H());
  expectTrayIn();
}

TEST_F(FirstProblem, SixCutsTrimTheLongTufts) {
  startVisit(gametest::kPhone320x480, 2, 3);
  advance(1.2);
  CCSprite* scissors = tool(WorkScene::TAG_SCISSORS);
  ASSERT_NE(scissors, nullptr);
  const std::vector<CCNode*> tufts = onSkeleton(WorkScene::TAG_LONG_TUFT);
  ASSERT_EQ(tufts.size(), 6u);
  clearAudio();
  const CCPoint at = scissors->getPosition();
  touchDown(at.x, at.y);
  EXPECT_EQ(work->heldItem, scissors);
  EXPECT_FLOAT_EQ(scissors->getRotation(), 0);
  EXPECT_EQ(played("jm_Scissor_Pickup.mp3"), 1u);
  ASSERT_EQ(played("jm_Scissor_UseItem_Loop.mp3"), 1u);
  // Snipping: closed, then open again 0.4 s later.
  tick();
  EXPECT_TRUE(shows(scissors, "pc_work_scissors_closed.png"));
  advance(0.4);
  EXPECT_TRUE(shows(scissors, "pc_work_scissors_open.png"));
  for (size_t i = 0; i < tufts.size(); ++i) {
    SCOPED_TRACE(i);
    moveTo(fingerFor(scissors, 0.5f, 0.7f, worldPosition(tufts[i])));
    EXPECT_EQ(work->tuftsCut, static_cast<int>(i) + 1);
    EXPECT_EQ(tufts[i]->getTag(), -1);
    if (i == 2) {
      advance(0.6);
      EXPECT_NEAR(work->progressBar->getPercentage(), 50, 0.01f);
      shot("tufts_half_cut");
    }
  }
  release(fingerFor(scissors, 0.5f, 0.7f, worldPosition(tufts.back())));
  EXPECT_TRUE(loopStopped("jm_Scissor_UseItem_Loop.mp3"));
  tick();
  EXPECT_FALSE(work->firstProblemOnShow());
  advance(2.0);
  for (CCNode* tuft : tufts) EXPECT_FALSE(tuft->isVisible());
  EXPECT_LT(scissors->getPositionY(), 0);
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), 100);
  EXPECT_EQ(work->toolLayer->getZOrder(), 15);
  expectTrayIn();
}

TEST_F(FirstProblem, SixFleasWashedOff) {
  startVisit(gametest::kPhone320x480, 3, 5);
  advance(0.6);
  CCSprite* spray = tool(WorkScene::TAG_WASH_SPRAY);
  const std::vector<CCNode*> fleas = onSkeleton(WorkScene::TAG_WASH_FLEAS);
  ASSERT_EQ(fleas.size(), 6u);
  clearAudio();
  const CCPoint at = spray->getPosition();
  touchDown(at.x, at.y);
  EXPECT_EQ(work->heldItem, spray);
  EXPECT_FLOAT_EQ(spray->getRotation(), 0);
  EXPECT_TRUE(work->sprayMist->isActive());
  ASSERT_EQ(played("sl_wash_spray2part.wav"), 1u);
  for (size_t i = 0; i < fleas.size(); ++i) {
    SCOPED_TRACE(i);
    moveTo(fingerFor(spray, 0.95f, 0.95f, worldPosition(fleas[i])));
    EXPECT_EQ(work->washFleasHit, static_cast<int>(i) + 1);
    EXPECT_EQ(fleas[i]->getTag(), -1);
    if (i == 2) {
      advance(1.05);
      EXPECT_NEAR(work->progressBar->getPercentage(), 50, 0.01f);
      EXPECT_FLOAT_EQ(fleas[0]->getScale(), 0);
      shot("fleas_half_washed");
    }
  }
  tick();
  EXPECT_FALSE(work->firstProblemOnShow());
  EXPECT_TRUE(loopStopped("sl_wash_spray2part.wav"));
  release(at);
  advance(1.5);
  EXPECT_FALSE(work->sprayMist->isActive());
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  expectTrayIn();
}

TEST_F(FirstProblem, TheSpongeScrubsOnlyOnTheMudAndTheTowelDriesOnlyOnTheWater) {
  startVisit(gametest::kPhone320x480, 1, 4);
  advance(0.6);
  CCSprite* muck = static_cast<CCSprite*>(work->getChildByTag(WorkScene::TAG_MUCK));
  CCSprite* water = static_cast<CCSprite*>(work->getChildByTag(WorkScene::TAG_WATER));
  CCSprite* sponge = tool(WorkScene::TAG_SPONGE);
  clearAudio();
  touchDown(sponge->getPositionX(), sponge->getPositionY());
  EXPECT_EQ(work->heldItem, sponge);
  EXPECT_EQ(played("jm_wash_sponge.wav"), 1u);
  const CCPoint off(0.1f * W(), 0.95f * H());
  ASSERT_FALSE(muck->boundingBox().containsPoint(off));
  moveTo(off);
  EXPECT_TRUE(work->spongeBubbles->isVisible());
  ASSERT_EQ(played("pcsfx_sponge_alt.mp3"), 1u);
  advance(1.0);
  EXPECT_EQ(muck->getOpacity(), 255);
  EXPECT_EQ(water->getOpacity(), 0);
  moveTo(muck->getPosition());
  EXPECT_FLOAT_EQ(work->scrubSpeedA->getSpeed(), 0.5f);
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), 0);
  advance(1.0);  // half speed: half a second of the 4.5 s fade and of the 3.5 s wetting
  EXPECT_NEAR(muck->getOpacity(), 255.0f * (1 - 0.5f / 4.5f), 3);
  EXPECT_NEAR(water->getOpacity(), 255.0f * 0.5f / 3.5f, 3);
  shot("sponge_scrubbing");
  moveTo(muck->getPosition() + CCPoint(3, 0));
  EXPECT_NEAR(work->progressBar->getPercentage(), (1 - muck->getOpacity() / 255.0f) / 2 * 100, 0.01f);
  moveTo(off);
  const GLubyte muckLeft = muck->getOpacity();
  advance(1.0);
  EXPECT_EQ(muck->getOpacity(), muckLeft);
  // Released, the sponge stays and stays in hand: the next drag brings it back under the finger.
  release(off);
  EXPECT_TRUE(loopStopped("pcsfx_sponge_alt.mp3"));
  EXPECT_EQ(work->heldItem, sponge);
  touchDown(0.5f * W(), 0.9f * H());
  moveTo(CCPoint(0.5f * W(), 0.85f * H()));
  EXPECT_NEAR(sponge->getPositionY(), 0.85f * H(), 0.5f);
  release(CCPoint(0.5f * W(), 0.85f * H()));

  // The towel's turn, as the end of the scrubbing leaves it: the water fades only under the towel.
  work->muckDone = true;
  work->towelSpeed = CCSpeed::create(CCFadeOut::create(2.5f), 0);
  work->towelSpeed->retain();  // the scene releases it
  water->stopAllActions();
  water->setOpacity(255);
  water->runAction(work->towelSpeed);
  CCSprite* towel = tool(WorkScene::TAG_TOWEL);
  towel->setPosition(CCPoint(0.85f * W(), 0.5f * H()));
  touchDown(towel->getPositionX(), towel->getPositionY());
  EXPECT_EQ(work->heldItem, towel);
  moveTo(off);
  advance(1.0);
  EXPECT_EQ(water->getOpacity(), 255);
  moveTo(water->getPosition());
  EXPECT_NEAR(work->progressBar->getPercentage(), 50, 0.01f);
  advance(1.0);
  EXPECT_NEAR(water->getOpacity(), 255.0f * (1 - 0.5f / 2.5f), 3);
  moveTo(water->getPosition() + CCPoint(3, 0));
  EXPECT_NEAR(work->progressBar->getPercentage(), ((1 - water->getOpacity() / 255.0f) / 2 + 0.5f) * 100, 0.01f);
  moveTo(off);
  const GLubyte wet = water->getOpacity();
  advance(1.0);
  EXPECT_EQ(water->getOpacity(), wet);
  release(off);
  EXPECT_TRUE(loopStopped("jm_rub.mp3"));
}

TEST_F(FirstProblem, ThreeCreamDabsBringTheTissue) {
  startVisit(gametest::kPhone320x480, 1, 1);
  advance(2.0);
  // The sore paw close-up as it stands once open.
  work->magnifier->stopAllActions();
  work->magnifier->setPosition(CCPoint(0.525f * W(), work->magnifier->getPositionY()));
  work->magnifier->setVisible(true);
  work->soreSpotView->setVisible(true);
  CCSprite* finger = work->toolSprite(WorkScene::TAG_TOOL_CREAM_FINGER);
  CCSprite* tray = tool(WorkScene::TAG_CREAM_TRAY);
  CCSprite* tissue = tool(WorkScene::TAG_TISSUE);
  const CCPoint sore = worldPosition(work->soreSpotView);
  EXPECT_NEAR(tray->getPositionX(), 0.8f * W(), 0.01f);
  clearAudio();
  for (int dab = 1; dab <= 3; ++dab) {
    SCOPED_TRACE(dab);
    const CCPoint onTray = WorkScene::worldPoint(tray, 0.3f, 0.5f);
    touchDown(onTray.x, onTray.y);
    EXPECT_EQ(work->heldItem, finger);
    EXPECT_TRUE(finger->isVisible());
    advance(0.55);  // the pick-up's sound closed the gate that the dab's sound goes through
    EXPECT_FLOAT_EQ(finger->getScale(), 1.0f);
    const CCPoint onSore = sore + CCPoint(0, 0.3f * finger->getContentSize().height);
    moveTo(onSore + CCPoint(0, 60));  // not yet there
    EXPECT_EQ(work->creamDabs, dab - 1);
    moveTo(onSore);
    EXPECT_EQ(work->creamDabs, dab);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_EQ(work->touchState, WorkScene::STATE_RETURNING);
    release(onSore);
    advance(0.55);
    EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
    EXPECT_EQ(work->heldItem, nullptr);
    EXPECT_NEAR(work->creamSplodge->getOpacity(), 255.0f * dab / 3, 1);
    EXPECT_NEAR(work->progressBar->getPercentage(), 100.0f * dab / 3 / 2, 0.01f);
  }
  EXPECT_EQ(played("cream_UseItem_1.mp3") + played("cream_UseItem_2.mp3"), 3u);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  EXPECT_EQ(chimes(), 1u);
  EXPECT_GT(tray->getPositionX(), W());
  EXPECT_NEAR(tissue->getPositionX(), 0.9f * W(), 0.01f);
  EXPECT_NEAR(tissue->getPositionY(), 0.15f * H(), 0.01f);
  advance(0.3);
  shot("cream_three_dabs_tissue");
  EXPECT_NE(tissue->getRotation(), 0);  // waiting, wobbling

  // The tissue wipes the cream in only while on the sore spot.
  touchDown(tissue->getPositionX(), tissue->getPositionY());
  EXPECT_EQ(work->heldItem, tissue);
  const CCPoint off(0.5f * W(), 0.1f * H());
  moveTo(off);
  ASSERT_EQ(played("jm_cotton_wool.mp3"), 1u);
  advance(1.0);
  EXPECT_EQ(work->soreSpotView->getOpacity(), 255);
  const CCPoint wipe = fingerFor(tissue, 0.5f, 0.9f, sore);
  moveTo(wipe);
  EXPECT_FLOAT_EQ(work->tissueSpeedB->getSpeed(), 0.75f);
  EXPECT_NEAR(work->progressBar->getPercentage(), 50, 0.01f);
  advance(1.0);
  EXPECT_NEAR(work->soreSpotView->getOpacity(), 255.0f * (1 - 0.75f / 1.6f), 3);
  moveTo(wipe + CCPoint(2, 0));
  EXPECT_NEAR(work->progressBar->getPercentage(), (1 - work->soreSpotView->getOpacity() / 255.0f / 2) * 100, 0.01f);
  moveTo(off);
  const GLubyte left = work->soreSpotView->getOpacity();
  advance(0.5);
  EXPECT_EQ(work->soreSpotView->getOpacity(), left);
  release(off);
  EXPECT_TRUE(loopStopped("jm_cotton_wool.mp3"));
  EXPECT_EQ(work->heldItem, tissue);
}

namespace {

struct RashArrow : FirstProblem, ::testing::WithParamInterface<gametest::DeviceScreen> {
  // Once the arrow has popped in to its full size (and before its first nudge), its tip lies on
  // the sore spot as drawn: the red patch fills 0.3 of the picture's width around its middle.
  void expectTipOnTheSpot() {
    CCSprite* arrow = work->hintArrow;
    const CCPoint spot = work->magnifier->convertToWorldSpace(work->soreSpotView->getPosition());
    ASSERT_TRUE(arrow->isVisible());
    EXPECT_NEAR(arrow->getPositionX(), spot.x, 0.01f);
    EXPECT_NEAR(arrow->getPositionY(), spot.y, 0.01f);
    EXPECT_NEAR(arrow->getScale(), 1.5f, 0.01f);
    // The arrow's picture, flipped as it points, has its tip 8 % in from its bottom-left corner.
    const CCExtent& a = arrow->getContentSize();
    const CCPoint tip = arrow->convertToWorldSpace(CCPoint(0.08f * a.width, 0.08f * a.height));
    const CCExtent& s = work->soreSpotView->getContentSize();
    const CCPoint edge = work->soreSpotView->convertToWorldSpace(CCPoint(0.8f * s.width, 0.5f * s.height));
    EXPECT_LT(tip.getDistance(spot), edge.getDistance(spot))
        << "tip (" << tip.x << ", " << tip.y << "), spot (" << spot.x << ", " << spot.y << ")";
  }
};

}  // namespace

// The sore paw slides in 0.9 s late and settles 1.8 s into the visit; only then does the arrow
// point at the sore spot, where the paw is on the screen, and it stays for hintDuration. The paw
// on its other side is pointed at as well.
TEST_P(RashArrow, PointsAtTheSoreSpotOnceThePawHasSlidIn) {
  startVisit(GetParam(), 1, 1);
  CCSprite* arrow = work->hintArrow;
  advance(1.7);
  EXPECT_FALSE(arrow->isVisible()) << "no arrow while the paw slides in";
  advance(0.15);
  EXPECT_NEAR(work->magnifier->getPositionX(), 0.525f * W(), 0.01f);
  advance(0.3);
  expectTipOnTheSpot();
  shot(std::string("rash_arrow_") + GetParam().name);
  advance(work->hintDuration - 0.5);
  EXPECT_TRUE(arrow->isVisible());
  advance(0.6);
  EXPECT_FALSE(arrow->isVisible());

  const bool right = !work->soreSpotView->isFlipX();
  work->soreSpotView->setPosition(WorkScene::localPoint(work->magnifier, right ? 0.7f : 0.3f, 0.8f));
  work->soreSpotView->setFlipX(right);
  work->pointAtSorePaw();
  advance(0.35);
  expectTipOnTheSpot();
}

INSTANTIATE_TEST_SUITE_P(Screens, RashArrow, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string(info.param.name); });
