// What the treatment scene shows the child around a close-up: once a close-up has slid in, the
// hint arrow's tip lies on what the child is to work on there (the teeth, a long nail, the shaver,
// a flea, the opening's sore paw), and on a hopping flea it stays on that flea; on picking up the
// x-ray it points at the joystick, wholly on the screen; and a tool's card in the bottom-right
// corner stays wholly on the screen while it pops in. On the 320x480 and 640x1136 phones and the
// 1536x2048 tablet, each close-up opened the way a child opens it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/QFInstructionManager.h"
#include "work_tool_test.h"

using namespace canvas;
using worktest::fingerFor;
using worktest::rectText;
using worktest::worldPosition;

namespace {

const gametest::DeviceScreen kScreens[] = {gametest::kPhone320x480, gametest::kPhone640x1136,
                                           gametest::kTablet1536x2048};

// A rectangle of a node as drawn, in the scene.
CCRectangle sceneBox(CCNode* node) { return worktest::onScreen(node, CCRectangle(0, 0, 1, 1)); }

struct HintTest : worktest::ToolTest {
  // The arrow's picture, mirrored, has its tip 8 % in from the corner it is held by.
  CCPoint arrowTip() {
    const CCExtent& size = work->hintArrow->getContentSize();
    return work->hintArrow->convertToWorldSpace(CCPoint(0.08f * size.width, 0.08f * size.height));
  }

  // Takes the tool from the tray and drags its point onto the target on the dog, as a child
  // does; the close-up opens there and the finger lets go.
  void openWith(int buttonTag, int spriteTag, float fx, float fy, const CCPoint& target) {
    const CCPoint slot = buttonCentre(buttonTag);
    touchDown(slot.x, slot.y);
    moveTo(CCPoint(0.5f * size.width, 0.85f * size.height));
    tick(3);
    moveTo(fingerFor(work->toolSprite(spriteTag), fx, fy, target));
    touchUp(lastFinger.x, lastFinger.y);
    ASSERT_EQ(work->touchState, WorkScene::STATE_MAGNIFIER);
  }

  // Frames until the close-up has settled (at most 2 s), then one more.
  void settle() {
    for (int i = 0; i < 120 && !work->magnifierSettled; ++i) tick();
    ASSERT_TRUE(work->magnifierSettled);
    tick();
  }
};

// One close-up: how to open it and what its arrow must point at (any of the nodes).
struct CloseUpCase {
  const char* name;
  std::function<void(HintTest&, const gametest::DeviceScreen&)> open;
  std::function<std::vector<CCNode*>(WorkScene*)> targets;
};

std::vector<CCNode*> visibleOf(CCArray* nodes, bool opaqueOnly) {
  std::vector<CCNode*> found;
  for (unsigned int i = 0; i < nodes->count(); ++i) {
    CCSprite* node = static_cast<CCSprite*>(nodes->objectAtIndex(i));
    if (node->isVisible() && (!opaqueOnly || node->getOpacity() == 255)) found.push_back(node);
  }
  return found;
}

const CloseUpCase kCloseUps[] = {
    {"mouth",
     [](HintTest& t, const gametest::DeviceScreen& screen) {
       t.visit(screen);
       t.openWith(WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH, 0.6f, 0.9f,
                  CCPoint(0.55f * t.size.width, 0.6f * t.size.height));
     },
     [](WorkScene* work) { return std::vector<CCNode*>{work->cleanTeeth}; }},
    {"nails",
     [](HintTest& t, const gametest::DeviceScreen& screen) {
       t.visit(screen);
       t.openWith(WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS, 0.6f, 0.9f,
                  CCPoint(0.55f * t.size.width, 0.5f * t.size.height));
     },
     [](WorkScene* work) { return visibleOf(work->longNails, true); }},
    {"spot",
     [](HintTest& t, const gametest::DeviceScreen& screen) {
       t.visit(screen);
       CCNode* spot = static_cast<CCNode*>(t.work->soreSpots->objectAtIndex(0));
       t.openWith(WorkScene::TAG_BUTTON_GLOVE, WorkScene::TAG_TOOL_GLOVE, 0.5f, 0.5f, worldPosition(spot));
     },
     [](WorkScene* work) { return std::vector<CCNode*>{work->shaver}; }},
    {"fleas",
     [](HintTest& t, const gametest::DeviceScreen& screen) {
       t.visit(screen);
       t.showExpertTray();
       // The last spot: the arrow of the spray's pick-up ends there.
       CCNode* spot = static_cast<CCNode*>(t.work->fleaSpots->objectAtIndex(t.work->fleaSpots->count() - 1));
       t.openWith(WorkScene::TAG_BUTTON_FLEA_SPRAY, WorkScene::TAG_TOOL_FLEA_SPRAY, 0.5f, 0.5f,
                  worldPosition(spot));
     },
     [](WorkScene* work) { return visibleOf(work->flies, true); }},
    {"sore_paw",
     [](HintTest& t, const gametest::DeviceScreen& screen) {
       t.startVisit(screen, 1, 1);
       t.size = t.visibleSize();
     },
     [](WorkScene* work) { return std::vector<CCNode*>{work->soreSpotView}; }},
};

struct CloseUpHints : HintTest, ::testing::WithParamInterface<std::tuple<gametest::DeviceScreen, int>> {
  const CloseUpCase& closeUp() const { return kCloseUps[std::get<1>(GetParam())]; }
};

}  // namespace

TEST_P(CloseUpHints, TheArrowPointsAtWhatToWorkOnInTheCloseUp) {
  closeUp().open(*this, std::get<0>(GetParam()));
  // Only where things are matters here: the frames are not drawn.
  work->setVisible(false);
  settle();
  // The opening's sore paw slides in late, and the arrow follows it.
  if (work->firstProblemKind == WorkScene::FIRST_PROBLEM_RASH)
    for (int i = 0; i < 120 && !work->hintArrow->isVisible(); ++i) tick();
  ASSERT_TRUE(work->hintArrow->isVisible()) << "no arrow in the " << closeUp().name << " close-up";
  const CCPoint tip = arrowTip();
  CCNode* target = nullptr;
  for (CCNode* node : closeUp().targets(work))
    if (sceneBox(node).containsPoint(tip)) target = node;
  ASSERT_NE(target, nullptr) << "the arrow's tip at (" << tip.x << ", " << tip.y
                             << ") is on nothing to work on";

  // While it points, the arrow stays with its target, however the target moves (a flea hops):
  // beside the target, the arrow only makes its nudge, down and left by half its size and back.
  const CCExtent arrow = work->hintArrow->getContentSize();
  const CCPoint nudge(-arrow.height / 2, -arrow.width / 2);
  const CCPoint start = work->hintArrow->getPosition() - worldPosition(target);
  const float hintFrames = work->hintDuration * 60 - 3;
  bool moved = false;
  for (int frame = 0; frame < hintFrames; ++frame) {
    const CCPoint before = worldPosition(target);
    tick();
    moved = moved || !worldPosition(target).equals(before);
    const CCPoint off = work->hintArrow->getPosition() - worldPosition(target) - start;
    // The point of the nudge's way nearest to where the arrow is, against the target.
    const float along =
        std::min(1.0f, std::max(0.0f, (off.x * nudge.x + off.y * nudge.y) / nudge.getLengthSq()));
    // A hop moves a flea a few points a frame; the arrow follows in the same frame or the next.
    ASSERT_LE(off.getDistance(nudge * along), 8.0f) << "frame " << frame << ": the arrow left its target";
  }
  if (std::string(closeUp().name) == "fleas") {
    EXPECT_TRUE(moved) << "the flea pointed at never hopped";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseUpHints,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Range(0, 5)),
                         [](const auto& info) {
                           return std::string(kCloseUps[std::get<1>(info.param)].name) + "_" +
                                  std::get<0>(info.param).name;
                         });

// Closed while its arrow points at a flea, the close-up takes the arrow with it: it shrinks away
// where it is rather than riding off the screen on its flea.
TEST_F(HintTest, TheArrowGoesWithAClosedCloseUp) {
  visit(gametest::kPhone320x480);
  showExpertTray();
  CCNode* spot = static_cast<CCNode*>(work->fleaSpots->objectAtIndex(0));
  openWith(WorkScene::TAG_BUTTON_FLEA_SPRAY, WorkScene::TAG_TOOL_FLEA_SPRAY, 0.5f, 0.5f, worldPosition(spot));
  settle();
  ASSERT_TRUE(work->hintArrow->isVisible());
  CCNode* item =
      static_cast<CCNode*>(static_cast<CCNode*>(work->magnifier->getChildByTag(WorkScene::TAG_CLOSE_UP_MENU))
                               ->getChildren()
                               ->objectAtIndex(0));
  tap(work->magnifier->convertToWorldSpace(item->getPosition()));
  ASSERT_EQ(work->touchState, WorkScene::STATE_BUSY);
  for (int frame = 0; frame < 0.5 * 60; ++frame) {
    tick();
    ASSERT_LT(arrowTip().x, size.width) << "frame " << frame << ": the arrow rides off with the close-up";
  }
  EXPECT_FALSE(work->hintArrow->isVisible());
}

// ---- The tool cards ------------------------------------------------------------------------------

namespace {

struct ToolCards : HintTest, ::testing::WithParamInterface<gametest::DeviceScreen> {};

}  // namespace

// The cards of the teeth and of the worming (set lower) pop in wholly on the screen, and rest in
// the bottom-right corner, their right edge 2 % of their width in from the screen's.
TEST_P(ToolCards, ACardPopsInWhollyOnTheScreen) {
  visit(GetParam());
  work->setVisible(false);
  QFInstructionManager* card = work->instructionCard;
  for (int buttonTag : {WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_BUTTON_MEDICINE}) {
    SCOPED_TRACE(buttonTag == WorkScene::TAG_BUTTON_MEDICINE ? "medicine" : "toothbrush");
    if (buttonTag == WorkScene::TAG_BUTTON_MEDICINE) showExpertTray();
    const CCPoint slot = buttonCentre(buttonTag);
    touchDown(slot.x, slot.y);
    const bool shown = card->isVisible();
    // The farthest the card comes to each edge (past it when negative).
    float left = 1e9f, right = 1e9f, bottom = 1e9f;
    for (int frame = 0; frame < 2.2 * 60; ++frame) {
      tick();
      const CCRectangle box = card->boundingBox();
      left = std::min(left, box.getMinX());
      right = std::min(right, size.width - box.getMaxX());
      bottom = std::min(bottom, box.getMinY());
    }
    const CCRectangle rest = card->boundingBox();
    touchUp(0.9f * size.width, 0.9f * size.height);
    advance(1.0);
    ASSERT_TRUE(shown);
    EXPECT_GE(left, 0);
    EXPECT_GE(right, 0) << "the card ran past the right edge";
    EXPECT_GE(bottom, 0) << "the card ran past the bottom edge";
    EXPECT_NEAR(rest.getMaxX(), size.width - 0.02f * card->getContentSize().width, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolCards, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string("s") + info.param.name; });

// ---- The x-ray ----------------------------------------------------------------------------------

namespace {

struct XrayHint : HintTest, ::testing::WithParamInterface<gametest::DeviceScreen> {};

}  // namespace

// Picking up the x-ray sends the joystick sliding in from past the right edge; the arrow points
// at it where it comes to rest, clear of the x-ray's hint card, and stays wholly on the screen
// while it points: popping in and nudging, until its timed hide.
TEST_P(XrayHint, TheArrowPointsAtTheJoystickWhollyOnTheScreen) {
  visit(GetParam());
  showExpertTray();
  if (!std::getenv("WORKSCENE_SHOTS")) work->setVisible(false);  // only where things are matters
  const CCRectangle card = worktest::drawnPart("pc_instruction_puppy_xray.png");
  tap(buttonCentre(WorkScene::TAG_BUTTON_XRAY));
  ASSERT_TRUE(work->hintArrow->isVisible());
  const CCRectangle screen(0, 0, size.width, size.height);
  std::string outside;  // the first frame at which the arrow left the screen
  // Once the joystick has come in, the arrow at rest: where it stands farthest up, between nudges.
  CCPoint rest(0, -1e9f), tip;
  for (int frame = 0; frame < work->hintDuration * 60; ++frame) {
    tick();
    ASSERT_TRUE(work->hintArrow->isVisible()) << "frame " << frame;
    const CCRectangle arrow = sceneBox(work->hintArrow);
    const bool inside = arrow.getMinX() >= -0.5f && arrow.getMaxX() <= size.width + 0.5f &&
                        arrow.getMinY() >= -0.5f && arrow.getMaxY() <= size.height + 0.5f;
    if (!inside && outside.empty())
      outside = "frame " + std::to_string(frame) + " at scale " +
                std::to_string(work->hintArrow->getScale()) + ": the arrow at " + rectText(arrow) +
                " leaves the screen " + rectText(screen);
    const bool joystickIn = std::fabs(work->joystickBase->getPositionX() - 0.85f * size.width) < 0.01f;
    if (joystickIn && std::fabs(work->hintArrow->getScale() - 1.5f) < 1e-3f &&
        work->hintArrow->getPositionY() > rest.y) {
      rest = work->hintArrow->getPosition();
      tip = arrowTip();
      shot(std::string("xray_arrow_") + GetParam().name);
    }
  }
  EXPECT_EQ(outside, "");
  ASSERT_GT(rest.y, -1e9f) << "the arrow went before the joystick came in";
  ASSERT_NEAR(work->joystickBase->getPositionX(), 0.85f * size.width, 0.01f);
  const CCRectangle joystick = sceneBox(work->joystickBase);
  EXPECT_TRUE(joystick.containsPoint(tip))
      << "the arrow's tip at (" << tip.x << ", " << tip.y << ") is off the joystick " << rectText(joystick);
  const CCRectangle drawnCard = worktest::onScreen(work->xrayHint, card);
  EXPECT_FALSE(drawnCard.containsPoint(tip)) << "the arrow's tip is on the card " << rectText(drawnCard);
}

INSTANTIATE_TEST_SUITE_P(Screens, XrayHint, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string("s") + info.param.name; });
