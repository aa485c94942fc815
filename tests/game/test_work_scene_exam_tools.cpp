// The treatment scene's examination tools played with synthetic touches: the stethoscope's heart
// check, the otoscope's hand-over to the ear scene, and the x-ray steered by its joystick over a
// swallowed toy or a broken leg.
#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/ScreenFlags.h"
#include "game/QFInstructionManager.h"
#include "work_tool_test.h"

using namespace canvas;
using worktest::drawnPart;
using worktest::fingerFor;
using worktest::onScreen;
using worktest::rectText;
using worktest::shows;

namespace {

constexpr uint32_t kNoEffect = static_cast<uint32_t>(-1);

struct ExamTools : worktest::ToolTest {};

}  // namespace

// ---- Stethoscope ---------------------------------------------------------------------------------

TEST_F(ExamTools, TheHeartBeatsUntilTheSecondTap) {
  visit(gametest::kPhone320x480);
  const CCPoint slot = buttonCentre(WorkScene::TAG_BUTTON_STETHOSCOPE);
  CCSprite* stethoscope = work->toolSprite(WorkScene::TAG_TOOL_STETHOSCOPE);
  advance(1.3);  // the dog's voice is free again
  clearAudio();

  touchDown(slot.x, slot.y);
  touchMove(0.1f * size.width, 0.9f * size.height);
  EXPECT_FALSE(work->listening);  // still more than 150 from the middle
  touchMove(0.4f * size.width, 0.5f * size.height);
  EXPECT_TRUE(work->listening);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  const auto beats = audioCallsOf("playEffect", "jm_heart_beat.mp3");
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_TRUE(beats[0].loop);
  EXPECT_EQ(work->loopingEffectId, beats[0].soundId);
  EXPECT_EQ(played("jm_heartmonitor_inplace.mp3"), 1u);
  EXPECT_EQ(playedPrefix("pcsfx_moan_"), 1u);
  // Further moves are ignored while busy: the stethoscope settles on the chest.
  touchMove(0.1f * size.width, 0.1f * size.height);
  touchUp(0.1f * size.width, 0.1f * size.height);
  advance(0.6);
  EXPECT_NEAR(stethoscope->getPositionX(), 0.45f * size.width, 0.5f);
  EXPECT_NEAR(stethoscope->getPositionY(), 0.44f * size.height, 0.5f);
  EXPECT_NEAR(work->heartMonitor->getPositionX(), 0.85f * size.width, 0.01f);
  shot("heart_listening");

  // Left on the chest, it keeps listening.
  advance(3.0);
  EXPECT_EQ(work->heldItem, stethoscope);
  EXPECT_TRUE(stethoscope->isVisible());
  EXPECT_FALSE(stopped(beats[0].soundId));
  EXPECT_FALSE(work->basicTasksDone[2]);

  // The next tap completes the heart check; its release sends the stethoscope home.
  touchDown(0.8f * size.width, 0.7f * size.height);
  EXPECT_TRUE(work->basicTasksDone[2]);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  touchUp(0.8f * size.width, 0.7f * size.height);
  EXPECT_FALSE(work->listening);
  EXPECT_TRUE(stopped(beats[0].soundId));
  EXPECT_EQ(work->loopingEffectId, kNoEffect);
  advance(0.6);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_STETHOSCOPE, WorkScene::TAG_TOOL_STETHOSCOPE);
  EXPECT_NEAR(work->heartMonitor->getPositionX(), 1.5f * size.width, 0.01f);
}

// ---- Otoscope ------------------------------------------------------------------------------------

TEST_F(ExamTools, TheOtoscopeHandsOverToTheEarSceneAndFinishesAfterItsPop) {
  visit(gametest::kPhone320x480);
  CCScene* treatment = runningScene();
  CCSprite* otoscope = work->toolSprite(WorkScene::TAG_TOOL_OTOSCOPE);
  const CCPoint slot = buttonCentre(WorkScene::TAG_BUTTON_OTOSCOPE);
  const CCExtent& o = otoscope->getContentSize();
  // The finger holds the otoscope at its anchor (0.8, 0.8); its tip (0.1, 0.9) goes to the ear.
  const CCPoint ear(0.8f * size.width, 0.8f * size.height);
  const CCPoint atEar(ear.x + 0.7f * o.width, ear.y - 0.1f * o.height);
  clearAudio();

  touchDown(slot.x, slot.y);
  touchMove(0.5f * size.width, 0.6f * size.height);
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  touchMove(atEar.x, atEar.y);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  touchUp(atEar.x, atEar.y);
  EXPECT_EQ(work->heldItem, otoscope);  // busy: it stays at the ear
  advance(0.95);
  EXPECT_TRUE(shows(otoscope, "pc_work_octoscope_in.png"));
  EXPECT_NEAR(otoscope->getPositionX(), ear.x + 0.4f * o.width, 0.5f);
  EXPECT_EQ(runningScene(), treatment);
  advance(0.35);
  ASSERT_NE(runningScene(), treatment);  // the ear scene is on top
  EXPECT_EQ(director()->getSceneStackCount(), 2u);

  // However long the ear game takes, the treatment waits.
  advance(5.0);
  EXPECT_FALSE(work->basicTasksDone[3]);
  director()->popScene();
  tick();
  EXPECT_EQ(runningScene(), treatment);
  advance(0.2);
  EXPECT_FALSE(work->basicTasksDone[3]);
  advance(0.15);
  EXPECT_TRUE(work->basicTasksDone[3]);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  advance(0.4);
  tick();
  expectToolBack(WorkScene::TAG_BUTTON_OTOSCOPE, WorkScene::TAG_TOOL_OTOSCOPE);

  // Once the ears are done, the otoscope at the ear does nothing and just goes back.
  touchDown(slot.x, slot.y);
  touchMove(atEar.x, atEar.y);
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  touchUp(atEar.x, atEar.y);
  advance(0.4);
  tick();
  EXPECT_EQ(runningScene(), treatment);
  expectToolBack(WorkScene::TAG_BUTTON_OTOSCOPE, WorkScene::TAG_TOOL_OTOSCOPE);
}

// ---- X-ray ---------------------------------------------------------------------------------------

namespace {

enum class Finding { Toy, RightBreak, LeftBreak };

struct Xray : ExamTools {
  // A visit whose x-ray shows the finding (seeds are tried in turn until one draws it).
  void visitWithFinding(const gametest::DeviceScreen& screen, Finding finding) {
    openVisitScreen(screen);
    size = visibleSize();
    uint32_t seed = 1;
    for (; seed < 200; ++seed) {
      seedRandom(seed);
      newVisit(1, 2);
      const float x = work->bandageBody->getPositionX();
      const Finding drawn = !work->hasXrayFinding ? Finding::Toy : (x < 0.5f * size.width ? Finding::RightBreak : Finding::LeftBreak);
      if (drawn == finding) break;
    }
    tick();
    skipFirstProblem();
    showExpertTray();
  }

  CCSprite* screenSprite() { return work->toolSprite(WorkScene::TAG_TOOL_XRAY_SCREEN); }
  CCPoint knobInWorld() { return work->joystickBase->convertToWorldSpace(work->joystickKnob->getPosition()); }

  void pickXray() {
    tap(buttonCentre(WorkScene::TAG_BUTTON_XRAY));
    advance(0.75);
  }

  // Holds the knob and steers the screen towards the point, one move per frame, until the finding
  // is found or the frames run out. Answers the frames used.
  int steerTo(const CCPoint& target, int maxFrames = 600) {
    const CCPoint base = work->joystickBase->getPosition();
    const CCPoint knob = knobInWorld();
    touchDown(knob.x, knob.y);
    int frames = 0;
    for (; frames < maxFrames && work->touchState != WorkScene::STATE_BUSY; ++frames) {
      const CCPoint d = target - screenSprite()->getPosition();
      const float length = d.getLength();
      const CCPoint finger = length > 0 ? base + d * (15.0f / length) : base;
      touchMove(finger.x, finger.y);
      tick();
    }
    return frames;
  }
};

}  // namespace

TEST_F(Xray, AToyIsFoundAndTheTaskCompletesAtOnce) {
  visitWithFinding(gametest::kPhone320x480, Finding::Toy);
  ASSERT_FALSE(work->hasXrayFinding);
  CCSprite* screen = screenSprite();
  CCMenu* closeMenu = static_cast<CCMenu*>(work->getChildByTag(WorkScene::TAG_XRAY_CLOSE_MENU));
  EXPECT_TRUE(work->nextButton->isEnabled());
  clearAudio();

  // The screen, the joystick, the close buttons and the hint come in; the finger holds nothing.
  pickXray();
  EXPECT_FALSE(work->nextButton->isEnabled());
  EXPECT_FALSE(work->giftButton->isEnabled());
  EXPECT_TRUE(closeMenu->isEnabled());
  EXPECT_TRUE(screen->isVisible());
  EXPECT_NEAR(screen->getPositionX(), 0.55f * size.width, 0.01f);
  EXPECT_NEAR(screen->getPositionY(), 0.9f * size.height, 0.01f);
  EXPECT_NEAR(work->joystickBase->getPositionX(), 0.85f * size.width, 0.01f);
  EXPECT_NEAR(work->joystickBase->getPositionY(), 0.15f * size.height, 0.01f);
  EXPECT_NEAR(work->xrayCloseArm->getPositionX(), 0.11f * size.width, 0.01f);
  EXPECT_NEAR(work->xrayCloseCircle->getPositionY(), 0.075f * size.height, 0.01f);
  EXPECT_TRUE(work->xrayHint->isVisible());
  EXPECT_TRUE(work->xrayReveal->isVisible());
  EXPECT_EQ(work->heldItem, nullptr);

  // Steered over the toy, the screen finds it: the scene takes no touches while it throbs.
  const int frames = steerTo(work->bandageBody->getPosition());
  ASSERT_LT(frames, 600);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  EXPECT_LT(screen->getPosition().getDistance(work->bandageBody->getPosition()), 16);
  EXPECT_FALSE(work->isTouchEnabled());
  EXPECT_FALSE(work->xrayHasImage);
  EXPECT_FALSE(work->xrayHint->isVisible());  // hidden on the way down past 0.5 H
  const auto loops = audioCallsOf("playEffect", "jm_xray_loop.mp3");
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_TRUE(loops[0].loop);
  EXPECT_TRUE(stopped(loops[0].soundId));
  EXPECT_EQ(playedPrefix("pcsfx_moan_"), 1u);
  EXPECT_EQ(work->bandageBody->getOpacity(), 0);  // a toy has no cast
  tick();
  EXPECT_EQ(work->toolButton, nullptr);
  EXPECT_TRUE(shows(work->trayButton(WorkScene::TAG_BUTTON_XRAY), "pc_work_btn_menu_xray.png"));
  // The lifted finger and a tap on the tray go nowhere.
  touchUp(knobInWorld().x, knobInWorld().y);
  tap(buttonCentre(WorkScene::TAG_BUTTON_MEDICINE));
  EXPECT_EQ(work->toolButton, nullptr);
  EXPECT_TRUE(work->xrayScrollVelocity.equals(CCPointZero));

  // After the throbbing: the task, touches, the buttons; then the tools leave.
  advance(2.8);
  EXPECT_FALSE(work->expertTasksDone[4]);
  advance(0.3);
  EXPECT_TRUE(work->expertTasksDone[4]);
  EXPECT_EQ(played("jm_checklist_star.mp3"), 1u);
  EXPECT_TRUE(work->selectionTrayOpen);
  EXPECT_TRUE(work->isTouchEnabled());
  EXPECT_TRUE(work->nextButton->isEnabled());
  EXPECT_TRUE(work->giftButton->isEnabled());
  EXPECT_FALSE(closeMenu->isEnabled());
  EXPECT_FALSE(work->xrayReveal->isVisible());
  EXPECT_FALSE(work->selectionTray->isVisible());  // no bandage for a toy
  advance(0.8);
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  EXPECT_EQ(work->toolButton, nullptr);
  EXPECT_NEAR(screen->getPositionY(), 1.5f * size.height, 0.01f);
  EXPECT_NEAR(work->joystickBase->getPositionX(), 1.5f * size.width, 0.01f);
  EXPECT_NEAR(work->xrayCloseArm->getPositionX(), -0.2f * size.width, 0.01f);
  EXPECT_NEAR(work->xrayCloseCircle->getPositionY(), -0.15f * size.height, 0.01f);
  EXPECT_FALSE(work->xrayBrush->isVisible());
  const CCExtent& base = work->joystickBase->getContentSize();
  EXPECT_NEAR(work->joystickKnob->getPositionX(), base.width / 2, 0.01f);
  EXPECT_NEAR(work->joystickKnob->getPositionY(), base.height / 2, 0.01f);
}

TEST_F(Xray, ABreakShowsTheCastWhichWobblesFreeSecondsLater) {
  // The break furthest right, on the narrowest screen.
  visitWithFinding(gametest::kPhone320x480, Finding::LeftBreak);
  ASSERT_TRUE(work->hasXrayFinding);
  pickXray();
  ASSERT_LT(steerTo(work->bandageBody->getPosition()), 600);
  touchUp(knobInWorld().x, knobInWorld().y);
  EXPECT_EQ(work->bandageBody->getOpacity(), 255);
  shot("xray_break_found");
  const float rotation = work->bandageBody->getRotation();
  advance(9.9);
  EXPECT_NE(work->bandageBody->getTag(), WorkScene::TAG_REMOVABLE);
  EXPECT_FLOAT_EQ(work->bandageBody->getRotation(), rotation);
  advance(9.2);
  EXPECT_EQ(work->bandageBody->getTag(), WorkScene::TAG_REMOVABLE);
  // Wobbling: five degrees either way of where it lay.
  float least = rotation, most = rotation;
  for (int i = 0; i < 66; ++i) {
    tick();
    least = std::min(least, work->bandageBody->getRotation());
    most = std::max(most, work->bandageBody->getRotation());
  }
  EXPECT_NEAR(least, rotation - 5, 0.01f);
  EXPECT_NEAR(most, rotation, 0.01f);
}

TEST_F(Xray, PixelsShowThePictureOnlyThroughTheScreen) {
  visitWithFinding(gametest::kPhone320x480, Finding::Toy);
  work->dogSkeleton->timeScale = 0;  // a still dog, so frames compare
  advance(4.0);                       // and the "checkup time" title gone
  const CCPoint target(0.3f * size.width, 0.72f * size.height);  // on the tiles, away from the toy
  CCSprite* screen = screenSprite();
  const CCExtent& s = screen->getContentSize();
  const CCExtent& brush = work->xrayBrush->getContentSize();
  const CCPoint inside(target.x, target.y + 0.3f * brush.height);
  const CCPoint outside(target.x - s.width / 2 - 6, target.y);
  tick();
  const auto insideBefore = pixelAt(inside.x, inside.y);
  const auto outsideBefore = pixelAt(outside.x, outside.y);

  pickXray();
  steerTo(target, 120);
  touchUp(knobInWorld().x, knobInWorld().y);
  tick(2);
  ASSERT_LT(screen->getPosition().getDistance(target), 3);
  shot("xray_pixels");

  // Under the window: the x-ray background as its file draws it.
  CCImage picture;
  ASSERT_TRUE(picture.initWithImageFile(CCFileUtils::sharedFileUtils()->fullPathForFilename("pc_work_xray_bg_merged.png").c_str()));
  ASSERT_EQ(picture.getWidth(), 320);
  const int px = static_cast<int>(inside.x), py = picture.getHeight() - 1 - static_cast<int>(inside.y);
  const unsigned char* p = picture.getData() + (py * picture.getWidth() + px) * 4;
  EXPECT_TRUE(rgbNear(inside.x, inside.y, {p[0], p[1], p[2]}, 3));
  EXPECT_FALSE(rgbNear(inside.x, inside.y, {insideBefore[0], insideBefore[1], insideBefore[2]}, 10));
  // Beside the screen the scene shows as before.
  EXPECT_TRUE(rgbNear(outside.x, outside.y, {outsideBefore[0], outsideBefore[1], outsideBefore[2]}));
}

namespace {

struct ThresholdCase {
  gametest::DeviceScreen screen;
  float threshold;
};

struct XrayThreshold : Xray, ::testing::WithParamInterface<ThresholdCase> {};

}  // namespace

TEST_P(XrayThreshold, TheFindingIsFoundWithinTheScreensReach) {
  visitWithFinding(GetParam().screen, Finding::Toy);
  pickXray();
  const CCPoint marker = work->bandageBody->getPosition();
  const float t = GetParam().threshold;
  // A touch away from the knob: the knob stays put, but the move still runs the x-ray's rule.
  const CCPoint away(0.5f * size.width, 0.97f * size.height);
  const CCPoint knob = work->joystickKnob->getPosition();
  touchDown(away.x, away.y);
  screenSprite()->setPosition(marker + CCPoint(t + 0.5f, 0));
  touchMove(away.x, away.y - 1);
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  EXPECT_TRUE(work->joystickKnob->getPosition().equals(knob));
  EXPECT_EQ(audioCallsOf("playEffect", "jm_xray_loop.mp3").size(), 1u);
  screenSprite()->setPosition(marker + CCPoint(0, t - 0.5f));
  touchMove(away.x, away.y - 2);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  touchUp(away.x, away.y - 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, XrayThreshold,
                         ::testing::Values(ThresholdCase{gametest::kPhone320x480, 16},
                                           ThresholdCase{gametest::kPhone640x1136, 25},
                                           ThresholdCase{gametest::kTablet768x1024, 25}),
                         [](const auto& info) { return std::string("s") + info.param.screen.name; });

TEST_F(Xray, ClosingTheXrayAfterItsTaskLeavesTheButtonsEnabled) {
  visitWithFinding(gametest::kPhone320x480, Finding::Toy);
  pickXray();
  ASSERT_LT(steerTo(work->bandageBody->getPosition()), 600);
  touchUp(knobInWorld().x, knobInWorld().y);
  advance(4.0);
  ASSERT_TRUE(work->expertTasksDone[4]);
  ASSERT_EQ(work->touchState, WorkScene::STATE_IDLE);

  // Out again: over the finding it finds nothing more; only a close button ends it.
  pickXray();
  EXPECT_FALSE(work->nextButton->isEnabled());
  EXPECT_FALSE(work->xrayHint->isVisible());  // no hint once the task is done
  screenSprite()->setPosition(work->bandageBody->getPosition());
  touchDown(0.5f * size.width, 0.97f * size.height);
  touchMove(0.5f * size.width, 0.96f * size.height);
  touchUp(0.5f * size.width, 0.96f * size.height);
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  clearAudio();
  tap(work->xrayCloseArm->getPosition());
  EXPECT_EQ(played("nusk_click_2.mp3"), 1u);
  advance(0.75);
  tick();
  EXPECT_TRUE(work->nextButton->isEnabled());
  EXPECT_TRUE(work->giftButton->isEnabled());
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  EXPECT_EQ(work->toolButton, nullptr);
  EXPECT_TRUE(shows(work->trayButton(WorkScene::TAG_BUTTON_XRAY), "pc_work_btn_menu_xray.png"));
  EXPECT_FALSE(static_cast<CCMenu*>(work->getChildByTag(WorkScene::TAG_XRAY_CLOSE_MENU))->isEnabled());
  EXPECT_NEAR(work->xrayCloseCircle->getPositionY(), -0.15f * size.height, 0.01f);
  advance(0.75);
  EXPECT_NEAR(screenSprite()->getPositionY(), 1.5f * size.height, 0.01f);
  EXPECT_FALSE(work->xrayReveal->isVisible());
}

namespace {

struct XrayLayout : Xray, ::testing::WithParamInterface<gametest::DeviceScreen> {};

}  // namespace

// The hint card pops in from nothing with an elastic overshoot beside the joystick, which comes in
// beside the next-patient button. On every screen shape the card as drawn stays inside the screen
// all the while; once it has settled it covers neither the joystick nor the button, and those two
// stand apart.
TEST_P(XrayLayout, TheHintCardStaysOnScreenAndClearOfTheJoystickAndTheNextButton) {
  visitWithFinding(GetParam(), Finding::Toy);
  advance(2.0);  // the next-patient button has slid in
  const CCRectangle screen(0, 0, size.width, size.height);
  const CCRectangle card = drawnPart("pc_instruction_puppy_xray.png");
  ASSERT_GT(card.size.width, 0);
  tap(buttonCentre(WorkScene::TAG_BUTTON_XRAY));
  float largest = 0;
  std::string outside;  // the first frame at which the card left the screen
  for (int frame = 0; frame < 150; ++frame) {
    tick();
    const CCRectangle drawn = onScreen(work->xrayHint, card);
    if (work->xrayHint->getScale() > largest) {
      largest = work->xrayHint->getScale();
      shot("xray_hint_largest_" + std::string(GetParam().name));
    }
    const bool inside = drawn.getMinX() >= -0.5f && drawn.getMaxX() <= size.width + 0.5f &&
                        drawn.getMinY() >= -0.5f && drawn.getMaxY() <= size.height + 0.5f;
    if (!inside && outside.empty())
      outside = "frame " + std::to_string(frame) + " at scale " + std::to_string(work->xrayHint->getScale()) +
                ": the card at " + rectText(drawn) + " leaves the screen " + rectText(screen);
  }
  EXPECT_EQ(outside, "");
  EXPECT_GT(largest, 1.1f);  // it did pop past its size
  ASSERT_NEAR(work->xrayHint->getScale(), 1, 0.01f);
  shot("xray_hint_settled_" + std::string(GetParam().name));
  const CCRectangle drawn = onScreen(work->xrayHint, card);
  const CCRectangle joystick = work->joystickBase->boundingBox();
  const CCRectangle next = work->nextButton->boundingBox();
  ASSERT_TRUE(work->nextButton->isVisible());
  ASSERT_NEAR(work->joystickBase->getPositionX(), 0.85f * size.width, 0.01f);
  ASSERT_NEAR(next.getMaxX(), size.width - 0.05f * next.size.width, 0.01f);
  EXPECT_FALSE(joystick.intersectsRectangle(next))
      << "the joystick " << rectText(joystick) << ", the next button " << rectText(next);
  EXPECT_FALSE(drawn.intersectsRectangle(joystick))
      << "the card " << rectText(drawn) << ", the joystick " << rectText(joystick);
  EXPECT_FALSE(drawn.intersectsRectangle(next))
      << "the card " << rectText(drawn) << ", the next button " << rectText(next);
}

INSTANTIATE_TEST_SUITE_P(Screens, XrayLayout, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string("s") + info.param.name; });
