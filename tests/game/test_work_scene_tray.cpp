// The treatment scene's tool tray: its arrival after the opening problem with the "Checkup time!"
// title, the switch between the basic and the expert set, picking each tool from its slot and
// sending it back.
#include <algorithm>
#include <string>

#include "bridge/ScreenFlags.h"
#include "extensions/canvas-extensions.h"
#include "game/QFProgressTimer.h"
#include "test_work_scene_fixture.h"

using namespace canvas;
using worktest::WorkSceneTest;

namespace {

bool shows(CCSprite* sprite, const char* frameName) {
  CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
  return frame && sprite->isFrameDisplayed(frame);
}

// Touches reach the scene through window pixels, and exponential eases stop a hair short of
// their end: half a point is close enough.
void expectAt(CCNode* node, const CCPoint& p) {
  EXPECT_NEAR(node->getPositionX(), p.x, 0.5f);
  EXPECT_NEAR(node->getPositionY(), p.y, 0.5f);
}

struct Tray : WorkSceneTest, ::testing::WithParamInterface<gametest::DeviceScreen> {
  CCNode* basicTab() { return work->getChildByTag(WorkScene::TAG_BASIC_TAB); }
  CCNode* expertTab() { return work->getChildByTag(WorkScene::TAG_EXPERT_TAB); }
  void expectBasicSetShown() {
    EXPECT_TRUE(work->basicTray->isVisible());
    EXPECT_FALSE(work->expertTray->isVisible());
    expectAt(basicTab(), work->currentTabPosition);
    EXPECT_FLOAT_EQ(basicTab()->getScale(), 1.0f);
    expectAt(expertTab(), work->otherTabPosition);
    EXPECT_FLOAT_EQ(expertTab()->getScale(), 0.6f);
    EXPECT_TRUE(shows(work->traySwitchButton, "pc_work_btn_menu_bottom_expert.png"));
  }
};

}  // namespace

// The opening problem is skipped, and the tray is then checked before and after it arrives. The
// tray then switches to the expert set and back, on every screen in the suite.
TEST_P(Tray, ComesInAfterTheOpeningProblemAndSwitchesBothWays) {
  // The same arguments are passed by ToolTest::visit as (screen, dog, 2), and the third one
  // matches the opening problem kind used in the flea and tuft test.
  startVisit(GetParam(), 2, 2);
  const float W = visibleSize().width;
  // Until the tray is ready, a tap on the tab position must leave the scene idle.
  EXPECT_FALSE(work->trayReady);
  // Before the tray is ready its tabs do nothing.
  tap(work->currentTabPosition);
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);

  skipFirstProblem();
  EXPECT_TRUE(work->trayReady);
  EXPECT_EQ(work->firstProblemKind, -1);
  // The tray's x is 0.11 of the visible width less half of 84.5. For a width of 320 that is 35.2 -
  // 42.25 = -7.05.
  EXPECT_NEAR(work->toolTray->getPositionX(), 0.11f * W - 84.5f / 2, 0.01f);
  // The switch button sits at 0.11 of the width on the tablet layout and 0.13 otherwise. That is
  // 41.6 on a 320-wide phone.
  EXPECT_NEAR(work->traySwitchButton->getPositionX(), (isTabletLayout ? 0.11f : 0.13f) * W, 0.01f);
  expectBasicSetShown();
  shot(std::string("tray_basic_") + GetParam().name);

  // The expert tab: both slides start together, each with its sound.
  clearAudio();
  // One tap starts both slides, so the slide sound must be played exactly twice.
  tap(work->otherTabPosition);
  EXPECT_EQ(work->touchState, WorkScene::STATE_TRAY_SWITCHING);
  EXPECT_EQ(audioCallsOf("playEffect", "ToolTray_SlideUp.mp3").size(), 2u);
  // The switch is still running at 0.4 s and is over by 0.55 s. That is why every other switch in
  // these tests advances by 0.55.
  advance(0.4);
  EXPECT_EQ(work->touchState, WorkScene::STATE_TRAY_SWITCHING);
  advance(0.15);
  EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
  EXPECT_FALSE(work->basicTray->isVisible());
  EXPECT_TRUE(work->expertTray->isVisible());
  expectAt(expertTab(), work->currentTabPosition);
  EXPECT_FLOAT_EQ(expertTab()->getScale(), 1.0f);
  expectAt(basicTab(), work->otherTabPosition);
  EXPECT_FLOAT_EQ(basicTab()->getScale(), 0.6f);
  EXPECT_TRUE(shows(work->traySwitchButton, "pc_work_btn_menu_bottom_basic.png"));
  // Switching sets leaves the tray itself where it was.
  EXPECT_NEAR(work->toolTray->getPositionX(), 0.11f * W - 84.5f / 2, 0.01f);
  shot(std::string("tray_expert_") + GetParam().name);

  // The switch button brings the basic set back as it was.
  tap(work->traySwitchButton->getPosition());
  // This is the same 0.55 s switch length as the expert switch above.
  advance(0.55);
  expectBasicSetShown();
}

// Each of the six places shows the star of the task with its index, from the done flags of the set
// being shown.
TEST_P(Tray, PlacesShowTheStarsOfTheSetOnShow) {
  startVisit(GetParam(), 1, 2);
  skipFirstProblem();
  work->basicTasksDone[2] = true;
  work->expertTasksDone[4] = true;
  // One tick lets the scene's update pick up the done flags set directly.
  tick();
  auto place = [this](int i) { return static_cast<CCNode*>(work->trayPlaces->objectAtIndex(static_cast<unsigned>(i))); };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(place(i)->isVisible(), i == 2) << i;
  work->switchTray();
  advance(0.55);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(place(i)->isVisible(), i == 4) << i;
}

namespace {

// Each tool has a slot button tag, the tag of the sprite carried in the finger, the slot's image,
// the set it belongs to and its pick sound.
struct ToolCase {
  const char* name;
  int buttonTag;
  int spriteTag;
  const char* image;
  bool expert;
  const char* pickSound;
};

// The order matters to the loop below. The six basic tools come first because the loop only ever
// switches to the expert set. The x-ray comes last because it stays out after release, and while
// it is out no later slot can be picked.
const ToolCase kTools[] = {
    {"toothbrush", WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH, "pc_work_btn_menu_toothbrush.png", false, "nusk_click_2.mp3"},
    {"otoscope", WorkScene::TAG_BUTTON_OTOSCOPE, WorkScene::TAG_TOOL_OTOSCOPE, "pc_work_btn_menu_octoscope.png", false, "nusk_click_2.mp3"},
    {"tweezers", WorkScene::TAG_BUTTON_TWEEZERS, WorkScene::TAG_TOOL_TWEEZERS, "pc_work_btn_menu_tweezers.png", false, "nusk_click_2.mp3"},
    {"clippers", WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS, "pc_work_btn_menu_clippers.png", false, "nusk_click_2.mp3"},
    {"stethoscope", WorkScene::TAG_BUTTON_STETHOSCOPE, WorkScene::TAG_TOOL_STETHOSCOPE, "pc_work_btn_menu_stet.png", false, "nusk_click_2.mp3"},
    {"glove", WorkScene::TAG_BUTTON_GLOVE, WorkScene::TAG_TOOL_GLOVE, "pc_work_btn_menu_glove.png", false, "nusk_click_2.mp3"},
    {"medicine", WorkScene::TAG_BUTTON_MEDICINE, WorkScene::TAG_TOOL_TABLET, "pc_work_btn_menu_medicine.png", true, "pcsfx_pill_pickup.mp3"},
    {"brush", WorkScene::TAG_BUTTON_BRUSH, WorkScene::TAG_TOOL_HAIRBRUSH, "pc_work_btn_menu_brush.png", true, "nusk_click_2.mp3"},
    {"cream", WorkScene::TAG_BUTTON_CREAM, WorkScene::TAG_TOOL_CREAM_FINGER, "pc_work_btn_menu_cream.png", true, "nusk_click_2.mp3"},
    {"syringe", WorkScene::TAG_BUTTON_SYRINGE, WorkScene::TAG_TOOL_SYRINGE, "pc_work_btn_menu_syringe_yellow.png", true, "nusk_click_2.mp3"},
    {"flea spray", WorkScene::TAG_BUTTON_FLEA_SPRAY, WorkScene::TAG_TOOL_FLEA_SPRAY, "pc_work_btn_menu_flea_spray.png", true, "nusk_click_2.mp3"},
    {"x-ray", WorkScene::TAG_BUTTON_XRAY, WorkScene::TAG_TOOL_XRAY_SCREEN, "pc_work_btn_menu_xray.png", true, "nusk_click_2.mp3"},
};

}  // namespace

// Each tool is picked from its slot and carried to a point with no target. It is then released and
// must fly back, leaving the scene idle. The x-ray is the exception.
TEST_P(Tray, EachToolIsPickedCarriedAndReturned) {
  startVisit(GetParam(), 3, 2);
  skipFirstProblem();
  const CCExtent size = visibleSize();
  // A place away from every target: the top left, below the tabs.
  const CCPoint away(0.04f * size.width, 0.8f * size.height);
  for (const ToolCase& tool : kTools) {
    SCOPED_TRACE(tool.name);
    // The switch happens once, at the first expert tool, and the expert set then stays shown.
    if (tool.expert && !work->expertTray->isVisible()) {
      work->switchTray();
      advance(0.55);
    }
    CCSprite* button = work->trayButton(tool.buttonTag);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shows(button, tool.image));
    const CCPoint slot = buttonCentre(tool.buttonTag);
    clearAudio();

    // A touch on the slot is enough to pick the tool. One pick sound plays, and the slot shows the
    // blank image while the tool is out.
    touchDown(slot.x, slot.y);
    EXPECT_EQ(audioCallsOf("playEffect", tool.pickSound).size(), 1u);
    EXPECT_EQ(work->toolButton, button);
    EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
    EXPECT_TRUE(shows(button, "pc_work_btn_menu_blank.png"));
    CCSprite* sprite = work->toolSprite(tool.spriteTag);
    // The x-ray branch uses continue, so the checks for a held sprite and its return never run for
    // it.
    if (tool.buttonTag == WorkScene::TAG_BUTTON_XRAY) {
      // The x-ray puts nothing in the finger and stays out when released.
      EXPECT_EQ(work->heldItem, nullptr);
      touchMove(away.x, away.y);
      touchUp(away.x, away.y);
      advance(0.5);
      EXPECT_EQ(work->toolButton, button);
      EXPECT_TRUE(shows(button, "pc_work_btn_menu_blank.png"));
      continue;
    }
    ASSERT_EQ(work->heldItem, sprite);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    // On pick-up, the sprite appears at full scale on the slot's centre.
    expectAt(sprite, slot);

    // Carried, then let go away from its target: it flies home in 0.3 s and the slot fills again.
    touchMove(away.x, away.y);
    expectAt(sprite, away);
    touchUp(away.x, away.y);
    EXPECT_EQ(work->touchState, WorkScene::STATE_RETURNING);
    // The return takes 0.3 s. At 0.2 s the tool is still returning. After 0.3 s, one more tick
    // lets the update see that the flight has ended.
    advance(0.2);
    EXPECT_EQ(work->touchState, WorkScene::STATE_RETURNING);
    advance(0.1);
    tick();
    EXPECT_EQ(work->touchState, WorkScene::STATE_IDLE);
    EXPECT_EQ(work->heldItem, nullptr);
    EXPECT_EQ(work->toolButton, nullptr);
    EXPECT_FALSE(sprite->isVisible());
    // The sprite is hidden and left on its slot, and the slot shows the tool's image again.
    expectAt(sprite, slot);
    EXPECT_TRUE(shows(button, tool.image));
  }
}

// Once the x-ray is out, taps on its empty slot and on the medicine slot play no sound. They also
// hold nothing and leave the x-ray as the tool that is out.
TEST_P(Tray, AnEmptySlotPicksNothing) {
  startVisit(GetParam(), 5, 2);
  skipFirstProblem();
  work->switchTray();
  advance(0.55);
  // The x-ray stays out after its release, leaving its slot empty.
  tap(buttonCentre(WorkScene::TAG_BUTTON_XRAY));
  CCSprite* xray = work->trayButton(WorkScene::TAG_BUTTON_XRAY);
  ASSERT_EQ(work->toolButton, xray);
  clearAudio();
  tap(buttonCentre(WorkScene::TAG_BUTTON_XRAY));
  tap(buttonCentre(WorkScene::TAG_BUTTON_MEDICINE));
  EXPECT_TRUE(audioCallsOf("playEffect").empty());
  EXPECT_EQ(work->toolButton, xray);
  EXPECT_EQ(work->heldItem, nullptr);
  EXPECT_TRUE(shows(work->trayButton(WorkScene::TAG_BUTTON_MEDICINE), "pc_work_btn_menu_medicine.png"));
}

// The opening fleas or long tufts are removed by retagging their pictures. The opening problem
// must then end, the star must come, and the tray must arrive about a second later.
TEST_P(Tray, OpeningFleasAndTuftsEndOnceTheirPicturesAreGone) {
  startVisit(GetParam(), 1, 5);
  const float W = visibleSize().width;
  struct Case {
    int kind;
    int tag;
    // The star comes at once for the fleas and half a second later for the tuft.
    double endDelay;  // from the update noticing to the star
  } cases[] = {{5, WorkScene::TAG_WASH_FLEAS, 0}, {3, WorkScene::TAG_LONG_TUFT, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The fleas case reuses the visit started above, so only the tuft case needs a new visit.
    if (c.kind != 5) newVisit(1, c.kind);
    tick(3);
    EXPECT_FALSE(work->trayReady);
    // This guards against a vacuous pass. Without tagged pictures there would be nothing to
    // remove, and the ending would not test anything.
    ASSERT_GT(countTagged(work->dogSkeleton, c.tag), 0);
    clearAudio();
    CCArray* children = work->dogSkeleton->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      // A tag of -1 makes the pictures stop counting as the problem without removing the nodes.
      if (child->getTag() == c.tag) child->setTag(-1);
    }
    tick();
    EXPECT_EQ(work->firstProblemKind, -1);
    advance(c.endDelay);
    tick();
    EXPECT_EQ(audioCallsOf("playEffect", "jm_checklist_star.mp3").size(), 1u);
    EXPECT_GE(chimes(), 1u);
    EXPECT_EQ(work->toolLayer->getZOrder(), 15);
    // The tray becomes ready between 0.9 and 1.1 s after the star. It reaches its resting x 0.3 s
    // later, when the progress bar shows 100 percent.
    advance(0.9);
    EXPECT_FALSE(work->trayReady);
    advance(0.2);
    EXPECT_TRUE(work->trayReady);
    advance(0.3);
    EXPECT_NEAR(work->toolTray->getPositionX(), 0.11f * W - 84.5f / 2, 0.01f);
    EXPECT_NEAR(work->progressBar->getPercentage(), 100, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Tray, ::testing::ValuesIn(gametest::allScreens()),
                         [](const auto& info) { return std::string("s") + info.param.name; });

namespace {

struct Choices : WorkSceneTest {};

}  // namespace

// Plaster designs are tagged 1 to 20 and bandage designs 1 to 16, in array order. Both lie four to
// a row, from 0.2 to 0.8 of the tray's width.
TEST_F(Choices, PlasterAndBandageDesignsLieFourToARow) {
  startVisit(gametest::kPhone320x480, 1, 2);
  const CCExtent& tray = work->selectionTray->getContentSize();
  struct Case {
    CCArray* items;
    unsigned int count;
    float top, rowFactor;
  } cases[] = {{work->plasterButtons, 20, 0.875f, 1.0f}, {work->bandageButtons, 16, 0.8f, 1.3f}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.items->count(), c.count);
    auto item = [&](unsigned int n) { return static_cast<CCNode*>(c.items->objectAtIndex(n - 1)); };
    for (unsigned int n = 1; n <= c.count; ++n) EXPECT_EQ(item(n)->getTag(), static_cast<int>(n));
    EXPECT_FLOAT_EQ(item(1)->getPositionX(), tray.width * 0.2f);
    EXPECT_FLOAT_EQ(item(4)->getPositionX(), tray.width * 0.8f);
    EXPECT_FLOAT_EQ(item(1)->getPositionY(), tray.height * c.top);
    // Item 5 starts the second row, one whole-point row height below item 1.
    const float row = static_cast<float>(static_cast<int>(item(4)->getContentSize().height * c.rowFactor));
    EXPECT_FLOAT_EQ(item(5)->getPositionX(), tray.width * 0.2f);
    EXPECT_FLOAT_EQ(item(5)->getPositionY(), tray.height * c.top - row);
    EXPECT_FLOAT_EQ(item(8)->getPositionY(), item(5)->getPositionY());
  }
  // At the start of a visit, neither design menu takes touches.
  EXPECT_FALSE(work->plasterMenu->isEnabled());
  EXPECT_FALSE(work->bandageMenu->isEnabled());
}

// "Checkup time!" comes up over the dog as the tray comes in: at no moment of its show does it lie
// on either of the dog's eye whites (their pictures as drawn), and it stays wholly on the screen.
namespace {

struct CheckupTitle : WorkSceneTest, ::testing::WithParamInterface<gametest::DeviceScreen> {
  // The box of an eye white's picture as the dog holds it now, in the scene.
  CCRectangle eyeWhite(const char* slotName) {
    // A missing slot, or one whose attachment is not a region, gives an empty rectangle. The test
    // then fails on the width check instead of passing with no box.
    RigSlot* slot = rigSkeletonFindSlot(work->dogSkeleton->skeleton, slotName);
    if (!slot || !slot->attachment || slot->attachment->type != RIG_ATTACHMENT_REGION) return CCRectangle();
    float corners[8];
    // The four corners come out in the skeleton node's space, offset by the skeleton's position.
    // Each corner is then taken to world space.
    rigRegionAttachmentComputeWorldVertices(static_cast<RigRegionAttachment*>(slot->attachment),
                                            work->dogSkeleton->skeleton->x, work->dogSkeleton->skeleton->y,
                                            slot->bone, corners);
    // These sentinels are replaced by the first corner. The box is the axis-aligned hull of the
    // four corners.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int i = 0; i < 8; i += 2) {
      const CCPoint p = work->dogSkeleton->convertToWorldSpace(CCPoint(corners[i], corners[i + 1]));
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
    return CCRectangle(left, bottom, right - left, top - bottom);
  }
};

}  // namespace

TEST_P(CheckupTitle, StandsOffTheDogsEyesAndOnTheScreen) {
  openVisitScreen(GetParam());
  const CCExtent size = visibleSize();
  // Three dogs are checked, each in a fresh visit whose opening problem is ended directly.
  for (int dog : {1, 4, 8}) {
    SCOPED_TRACE("dog " + std::to_string(dog));
    newVisit(dog, 2);
    tick();
    work->setVisible(false);  // only where things are matters: the frames are not drawn
    work->endFirstProblem();
    float largest = 0;
    // 270 ticks are checked, and every tick on which the title has a positive scale is inspected.
    for (int frame = 0; frame < 4.5 * 60; ++frame) {
      tick();
      // A scale of zero means the title is not up yet, so that frame has nothing to check.
      if (work->checkupTitle->getScale() <= 0) continue;
      largest = std::max(largest, work->checkupTitle->getScale());
      const CCRectangle title = work->checkupTitle->boundingBox();
      for (const char* eye : {"L white area", "R white area"}) {
        const CCRectangle white = eyeWhite(eye);
        ASSERT_GT(white.size.width, 0) << eye;
        ASSERT_FALSE(title.intersectsRectangle(white))
            << "frame " << frame << ": the title's bottom at " << title.getMinY() << " lies on the " << eye
            << ", up to " << white.getMaxY();
      }
      ASSERT_GE(title.getMinX(), 0) << "frame " << frame;
      ASSERT_LE(title.getMaxX(), size.width) << "frame " << frame;
      ASSERT_LE(title.getMaxY(), size.height) << "frame " << frame;
    }
    // Without this check, a title that never scaled up would pass, because no frame would be
    // inspected.
    EXPECT_GE(largest, 1.0f) << "the title never came up";
  }
}

// The title is checked on the smallest phone, a tall phone and the tablet.
INSTANTIATE_TEST_SUITE_P(Screens, CheckupTitle,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136,
                                           gametest::kTablet1536x2048),
                         [](const auto& info) { return std::string("s") + info.param.name; });
