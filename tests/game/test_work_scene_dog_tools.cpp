// The treatment scene's tools used on the dog, each played as a child would with synthetic
// touches: the tweezers (splinters and glass into the collect tray), the hairbrush, the cream on
// the rash, the syringe, the medicine with its meat, and the glove and flea spray finding their
// spots; and the reaches that differ by screen, as one table over the three profiles.
#include <vector>

#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "test_work_scene_tools.h"

using namespace canvas;
using gametest::DeviceScreen;
using worktest::WorkToolTest;
using worktest::childrenTagged;
using worktest::fingerFor;
using worktest::shows;
using worktest::worldPosition;

namespace {

struct DogTools : WorkToolTest {};

}  // namespace

// Plays dog 1 on the 320x480 phone. Two pieces make full trips to the tray. The rest are hidden
// and untagged, the same two marks a pickup leaves (385, 386), so the task's completion can be
// checked without six trips.
TEST_F(DogTools, TweezersCarrySplintersAndGlassIntoTheCollectTray) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(false);
  advance(1.3);
  // Audio is cleared only here, so the sound counts after the loop cover just the pick and the two
  // trips.
  clearAudio();
  pick(WorkScene::TAG_BUTTON_TWEEZERS);
  CCSprite* tweezers = work->toolSprite(WorkScene::TAG_TOOL_TWEEZERS);
  ASSERT_EQ(work->heldItem, tweezers);
  // The splinter goes first and the glass is appended after it. So pieces[0] is the splinter,
  // pieces[1] and pieces[2] are glass, and the loop's look at pieces[i + 1] stays in range.
  std::vector<CCSprite*> pieces = childrenTagged(work->problemLayer, {WorkScene::TAG_SPLINTER});
  const std::vector<CCSprite*> glass = childrenTagged(work->problemLayer, {WorkScene::TAG_GLASS});
  ASSERT_EQ(pieces.size(), 1u);  // dog 1: one splinter, five pieces of glass
  ASSERT_EQ(glass.size(), 5u);
  pieces.insert(pieces.end(), glass.begin(), glass.end());
  CCSprite* tray = work->collectTray;
  // The splinter and a piece of glass by hand; each trip takes the tray's 2.2 s in and out.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    CCSprite* piece = pieces[i];
    const bool splinter = piece->getTag() == WorkScene::TAG_SPLINTER;
    // fingerFor gives the finger position that puts the tweezers' point (0.05, 0.05 of its size)
    // on the piece, so this one move makes the pick.
    moveTo(fingerFor(tweezers, 0.05f, 0.05f, worldPosition(piece)));
    ASSERT_TRUE(work->tweezersCarrying);
    tick();
    shot(std::string("tweezers_carrying_") + (splinter ? "splinter" : "glass"));
    EXPECT_EQ(work->carryingSplinter, splinter);
    EXPECT_FALSE(piece->isVisible());
    // A carried piece loses its tag, so childrenTagged no longer lists it among the problems left
    // on the dog.
    EXPECT_EQ(piece->getTag(), 0);
    EXPECT_TRUE(shows(tweezers, splinter ? "pc_work_tweezer_closed.png" : "pc_work_tweezer_closed_glass.png"));
    EXPECT_FALSE(work->hintArrow->isFlipX());
    // Releasing while carrying leaves the tweezers in the finger's place.
    release(fingerFor(tweezers, 0.05f, 0.05f, worldPosition(piece)));
    EXPECT_EQ(work->heldItem, tweezers);
    // The tray slides in only after the release; one second later it must stand at 0.9 of the
    // width.
    advance(1.0);
    EXPECT_NEAR(tray->getPositionX(), 0.9f * W(), 0.5f);
    const CCExtent& size = tray->getContentSize();
    // The drop target is 0.2 of the tray's size left of and below its position, the same target
    // the reach table checks for the tweezers.
    const CCPoint target(tray->getPositionX() - 0.2f * size.width, tray->getPositionY() - 0.2f * size.height);
    const CCPoint drop = fingerFor(tweezers, 0.01f, 0.01f, target);
    // A new touch is needed because the earlier one was released; the tweezers are still held
    // (391), so this drag carries the piece on.
    touchDown(0.5f * W(), 0.5f * H());
    // With the tweezers' reach at 30 on this screen, 55 points above the drop is out of reach, so
    // the piece is still carried.
    moveTo(drop + CCPoint(0, 55));  // not yet over the tray
    EXPECT_TRUE(work->tweezersCarrying);
    moveTo(drop);
    EXPECT_FALSE(work->tweezersCarrying);
    EXPECT_TRUE(shows(tweezers, "pc_work_tweezer_open.png"));
    EXPECT_TRUE(shows(tray, splinter ? "pc_work_tray_thorn.png" : "jm_work_tray_glass.png"));
    tick();
    shot(std::string("tweezers_dropped_") + (splinter ? "splinter" : "glass"));
    // No second piece while the tray is still in view.
    advance(0.5);
    // Half a second after the drop the tray may still be on screen, and while it is, touching the
    // next piece must not pick it up.
    ASSERT_LE(tray->getPositionX(), 1.2f * W());
    moveTo(fingerFor(tweezers, 0.05f, 0.05f, worldPosition(pieces[i + 1]) + CCPoint(1, 1)));
    EXPECT_FALSE(work->tweezersCarrying);
    EXPECT_TRUE(pieces[i + 1]->isVisible());
    advance(1.0);
    // After one more second the tray has left past 1.2 widths and is empty again, ready for the
    // next trip.
    EXPECT_GT(tray->getPositionX(), 1.2f * W());
    EXPECT_TRUE(shows(tray, "jm_work_tray_empty.png"));
  }
  // Totals over both trips: one drop sound each for the splinter and the glass, and two pickups
  // split between the two tweezer sounds. The slide sound plays four times, two for each of the
  // two trips.
  EXPECT_EQ(played("jm_tweezer_dropoff.mp3"), 1u);
  EXPECT_EQ(played("pcsfx_drop_glass.mp3"), 1u);
  EXPECT_EQ(played("jm_tweezer_1.wav") + played("jm_tweezer_2.wav"), 2u);
  EXPECT_EQ(played("ToolTray_SlideUp.mp3"), 4u);
  EXPECT_TRUE(work->somethingDropped);
  // The other pieces go the same way; the task completes once none is left on the dog.
  for (size_t i = 2; i < pieces.size(); ++i) {
    pieces[i]->setVisible(false);
    pieces[i]->setTag(0);
  }
  // The task flag changes only on the next frame's update (427), not when the pieces vanish.
  EXPECT_FALSE(work->basicTasksDone[4]);
  tick();
  EXPECT_TRUE(work->basicTasksDone[4]);
  release(CCPoint(0.5f * W(), 0.5f * H()));
  advance(0.4);
  expectToolHome(WorkScene::TAG_BUTTON_TWEEZERS, WorkScene::TAG_TOOL_TWEEZERS);
}

// The bin test and the throw belong to a carried plaster or cast, not to tweezers carrying a piece.
TEST_F(DogTools, TweezersCarryingASplinterAcrossTheBinStayHeldAndTheBinStays) {
  // Dog 4 on the small phone, with the tweezers carrying a splinter over a bin placed in view.
  startVisit(gametest::kPhone320x480, 4, 2);
  readyTray(false);
  const CCPoint binAt(0.9f * W(), 0.1f * H());
  work->bin->setPosition(binAt);  // in view, where it waits while a plaster is carried
  pick(WorkScene::TAG_BUTTON_TWEEZERS);
  CCSprite* tweezers = work->toolSprite(WorkScene::TAG_TOOL_TWEEZERS);
  CCSprite* splinter = childrenTagged(work->problemLayer, {WorkScene::TAG_SPLINTER}).front();
  moveTo(fingerFor(tweezers, 0.05f, 0.05f, worldPosition(splinter)));
  ASSERT_TRUE(work->tweezersCarrying);
  clearAudio();
  // Two moves over the bin and a release beside it. Then a second passes, so any throw or bin
  // motion would have run before the checks.
  moveTo(binAt);
  moveTo(binAt + CCPoint(2, 2));
  release(binAt + CCPoint(2, 2));
  advance(1.0);
  EXPECT_EQ(work->heldItem, tweezers);
  EXPECT_TRUE(tweezers->isVisible());
  EXPECT_TRUE(work->tweezersCarrying);
  EXPECT_FALSE(work->carryingToBin);
  EXPECT_NE(work->toolButton, nullptr);
  // The state stays at a picked tool, and the held tweezers, the tool button and the bin's
  // position are all unchanged.
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  EXPECT_FLOAT_EQ(work->bin->getPositionX(), binAt.x);
  EXPECT_FLOAT_EQ(work->bin->getPositionY(), binAt.y);
  EXPECT_EQ(played("unwrapwrapper.wav"), 0u);
  // The next drag carries the splinter on into the tray.
  touchDown(0.5f * W(), 0.5f * H());
  const CCExtent& size = work->collectTray->getContentSize();
  const CCPoint target(work->collectTray->getPositionX() - 0.2f * size.width,
                       work->collectTray->getPositionY() - 0.2f * size.height);
  moveTo(fingerFor(tweezers, 0.01f, 0.01f, target));
  EXPECT_FALSE(work->tweezersCarrying);
  EXPECT_EQ(played("jm_tweezer_dropoff.mp3"), 1u);
  release(CCPoint(0.5f * W(), 0.5f * H()));
}

// The coat fades by one opacity step per brushing move. Progress is the share of the 255 steps
// taken, and the expert task completes at full transparency.
TEST_F(DogTools, TheHairbrushStrokesTheMessyCoatAwayOneStepAMove) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(true);
  pick(WorkScene::TAG_BUTTON_BRUSH);
  CCSprite* brush = work->toolSprite(WorkScene::TAG_TOOL_HAIRBRUSH);
  ASSERT_EQ(work->heldItem, brush);
  EXPECT_TRUE(work->progressBar->isVisible());
  EXPECT_FLOAT_EQ(work->progressBar->getPercentage(), 0);
  // The bristles sit at the brush's position plus (-0.6 w, 0.4 h).
  const CCExtent& b = brush->getContentSize();
  const CCPoint onCoat = work->messyHair->getPosition() + CCPoint(0.6f * b.width, -0.4f * b.height);
  // Out of reach (125 on this screen) nothing happens.
  moveTo(onCoat + CCPoint(0, 130));
  EXPECT_EQ(work->messyHair->getOpacity(), 255);
  // Moves alternate between the coat point and 6 points right of it, so each move changes
  // position. 51 moves take opacity from 255 to 204, and progress is 51 / 255 = 20%.
  for (int k = 0; k < 51; ++k) moveTo(onCoat + CCPoint(static_cast<float>(k % 2) * 6, 0));
  EXPECT_EQ(work->messyHair->getOpacity(), 204);
  tick();
  shot("hairbrush_strokes");
  EXPECT_NEAR(work->progressBar->getPercentage(), 20, 1e-3);
  int emitters = 0;
  // Only children that cast to a particle system are counted; one is expected for each of the 51
  // strokes.
  for (unsigned int i = 0; i < brush->getChildrenCount(); ++i)
    emitters += dynamic_cast<CCParticleSystem*>(static_cast<CCObject*>(brush->getChildren()->objectAtIndex(i))) ? 1 : 0;
  EXPECT_EQ(emitters, 51);  // one per stroke; each removes itself when its hairs have fallen
  // 2.5 s is long enough for every stroke's emitter to remove itself, leaving the brush with no
  // children.
  advance(2.5);
  EXPECT_EQ(brush->getChildrenCount(), 0u);
  EXPECT_FALSE(work->expertTasksDone[1]);
  // 204 more moves bring the total to 255, so opacity reaches 0. Ticking every 20 moves lets frame
  // updates run during the long stroke.
  for (int k = 0; k < 204; ++k) {
    moveTo(onCoat + CCPoint(static_cast<float>(k % 2) * 6, 0));
    if (k % 20 == 0) tick();
  }
  EXPECT_EQ(work->messyHair->getOpacity(), 0);
  EXPECT_TRUE(work->expertTasksDone[1]);
  release(onCoat);
  advance(1.5);
  EXPECT_FALSE(work->progressBar->isVisible());
  expectToolHome(WorkScene::TAG_BUTTON_BRUSH, WorkScene::TAG_TOOL_HAIRBRUSH);
}

// Calls the brush's per-move rule directly on the 640x1136 screen. It checks the particle colours
// picked per dog: dogs 2 and 6 give grey 0, dogs 4 and 7 give grey 1, and dogs 1 and 8 keep the
// emitter's colours.
TEST_F(DogTools, LooseHairsTakeTheCoatColour) {
  openVisitScreen(gametest::kPhone640x1136);
  struct Case {
    int dog;
    float grey;  // -1: the emitter's own colours
  } cases[] = {{2, 0}, {6, 0}, {4, 1}, {7, 1}, {1, -1}, {8, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dog);
    newVisit(c.dog, 2);
    CCSprite* brush = work->toolSprite(WorkScene::TAG_TOOL_HAIRBRUSH);
    const CCExtent& b = brush->getContentSize();
    work->heldItem = brush;
    brush->setPosition(work->messyHair->getPosition() + CCPoint(0.6f * b.width, -0.4f * b.height));
    work->hairbrushMoved();
    ASSERT_NE(work->hairParticle, nullptr);
    EXPECT_EQ(work->hairParticle->getParent(), brush);
    const ccColor4F start = work->hairParticle->getStartColor(), end = work->hairParticle->getEndColor();
    // Only the start's red and green and the end's blue and alpha are compared with the grey.
    if (c.grey >= 0) {
      EXPECT_FLOAT_EQ(start.r, c.grey);
      EXPECT_FLOAT_EQ(start.g, c.grey);
      EXPECT_FLOAT_EQ(end.b, c.grey);
      EXPECT_FLOAT_EQ(end.a, 1);
    } else {
      // For dogs with the emitter's own colours, the start colour must not be pure black or pure
      // white.
      EXPECT_FALSE(start.r == start.g && start.g == start.b && (start.r == 0 || start.r == 1));
    }
    EXPECT_FLOAT_EQ(work->hairParticle->getLife(), 0.1f);
    // The hairs' gravity is tied to the screen height, so they fall the same share of the screen
    // on every profile.
    EXPECT_FLOAT_EQ(work->hairParticle->getGravity().y, -0.4f * H());
  }
}

// Dog 4 has two rash spots. A dab on each clears them, and a spot already fading refuses a second
// dab.
TEST_F(DogTools, CreamOnEveryRashSpotClearsTheRash) {
  startVisit(gametest::kPhone320x480, 4, 2);
  readyTray(true);
  advance(0.6);
  const std::vector<CCSprite*> spots = childrenTagged(work->problemLayer, {WorkScene::TAG_RASH});
  ASSERT_EQ(spots.size(), 2u);  // dog 4
  clearAudio();
  pick(WorkScene::TAG_BUTTON_CREAM);
  CCSprite* finger = work->toolSprite(WorkScene::TAG_TOOL_CREAM_FINGER);
  EXPECT_EQ(played("Cream_Pickup.mp3"), 1u);
  // The new cream is appended last, so it is found at index before among the layer's children.
  const unsigned int before = work->problemLayer->getChildrenCount();
  advance(0.6);  // the sound gate opens again
  // Centring the finger on the spot dabs at once: the finger hides and the state turns to
  // returning.
  moveTo(fingerFor(finger, 0.5f, 0.5f, worldPosition(spots[0])));
  EXPECT_FALSE(finger->isVisible());
  EXPECT_EQ(work->touchState, WorkScene::STATE_RETURNING);
  ASSERT_EQ(work->problemLayer->getChildrenCount(), before + 1);
  CCSprite* cream = static_cast<CCSprite*>(work->problemLayer->getChildren()->objectAtIndex(before));
  // Raised by as much as the layer is lowered, the cream lands on the spot, above it.
  EXPECT_NEAR(cream->getPositionY(), worldPosition(spots[0]).y + 0.04f * H(), 0.01f);
  EXPECT_NEAR(worldPosition(cream).x, worldPosition(spots[0]).x, 0.01f);
  EXPECT_NEAR(worldPosition(cream).y, worldPosition(spots[0]).y, 0.01f);
  EXPECT_FLOAT_EQ(cream->getScale(), 0.4f);
  advance(0.2);
  shot("cream_on_rash");
  // The cream is drawn one z step above the spot it covers.
  EXPECT_EQ(cream->getZOrder(), spots[0]->getZOrder() + 1);
  EXPECT_EQ(played("cream_UseItem_1.mp3") + played("cream_UseItem_2.mp3"), 1u);
  release(CCPoint(0.5f * W(), 0.5f * H()));
  advance(0.5);
  expectToolHome(WorkScene::TAG_BUTTON_CREAM, WorkScene::TAG_TOOL_CREAM_FINGER);

  // A spot that is already fading takes no more cream.
  ASSERT_LT(spots[0]->getOpacity(), 255);
  ASSERT_GT(spots[0]->getOpacity(), 0);
  pick(WorkScene::TAG_BUTTON_CREAM);
  moveTo(fingerFor(finger, 0.5f, 0.5f, worldPosition(spots[0])));
  // The fading spot adds no child, the finger stays visible and the tool stays picked.
  EXPECT_TRUE(finger->isVisible());
  EXPECT_EQ(work->problemLayer->getChildrenCount(), before + 1);
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  // The second spot, still at full opacity, takes a dab, which brings the layer to two creams.
  moveTo(fingerFor(finger, 0.5f, 0.5f, worldPosition(spots[1])));
  EXPECT_EQ(work->problemLayer->getChildrenCount(), before + 2);
  release(CCPoint(0.5f * W(), 0.5f * H()));
  EXPECT_FALSE(work->expertTasksDone[0]);
  advance(2.0);
  // Two seconds after the dab the second spot has faded out, and only then does the rash task
  // count as done.
  EXPECT_EQ(spots[1]->getOpacity(), 0);
  EXPECT_TRUE(work->expertTasksDone[0]);
  expectToolHome(WorkScene::TAG_BUTTON_CREAM, WorkScene::TAG_TOOL_CREAM_FINGER);
}

TEST_F(DogTools, TheSyringeVaccinatesAndShowsTheChart) {
  startVisit(gametest::kPhone320x480, 1, 2);
  readyTray(true);
  clearAudio();
  pick(WorkScene::TAG_BUTTON_SYRINGE);
  CCSprite* syringe = work->toolSprite(WorkScene::TAG_TOOL_SYRINGE);
  ASSERT_EQ(work->heldItem, syringe);
  EXPECT_TRUE(shows(syringe, "pc_work_syringe_tube.png"));
  // This is the same syringe target the reach table and the dog-fit spots use for the 480-high
  // phone.
  const CCPoint target(0.75f * W(), 0.51f * H());  // a 480-high phone
  const CCPoint finger = fingerFor(syringe, 0.5f, 1.0f, target);
  moveTo(finger);
  // The injection starts on the move itself. The state turns busy, the tube shows cut and the task
  // completes, but the chart cannot be dismissed yet.
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  EXPECT_TRUE(shows(syringe, "pc_work_syringe_tube_cut.png"));
  EXPECT_EQ(played("ans_syringe_out.mp3"), 1u);
  EXPECT_TRUE(work->expertTasksDone[2]);
  EXPECT_FALSE(work->chartsDismissable);
  // Busy: the syringe stays in the dog when the finger lifts, and moves are ignored.
  release(finger);
  moveTo(finger + CCPoint(40, 40));
  advance(0.5);
  EXPECT_EQ(work->heldItem, syringe);
  // While busy, the syringe holds its pose: rotated -15 and placed half its width right of the
  // target and 0.8 of its height below it.
  EXPECT_FLOAT_EQ(syringe->getRotation(), -15);
  EXPECT_NEAR(syringe->getPositionX(), target.x + syringe->getContentSize().width / 2, 0.01f);
  EXPECT_NEAR(syringe->getPositionY(), target.y - 0.8f * syringe->getContentSize().height, 0.01f);
  // 2.4 s later (2.9 s after the injection) the liquid is empty, the plunger sits at 0.65 of the
  // syringe's height, and the chart is full size and dismissable.
  advance(2.4);
  EXPECT_FLOAT_EQ(work->syringeLiquid->getScaleY(), 0);
  EXPECT_NEAR(work->syringePlunger->getPositionY(), 0.65f * syringe->getContentSize().height, 0.01f);
  EXPECT_FLOAT_EQ(work->vaccinationChart->getScale(), 1.0f);
  shot("syringe_chart");
  EXPECT_TRUE(work->chartsDismissable);
  advance(1.5);
  expectToolHome(WorkScene::TAG_BUTTON_SYRINGE, WorkScene::TAG_TOOL_SYRINGE);
  // The next touch puts the chart away.
  tap(0.6f * W(), 0.6f * H());
  advance(0.5);
  EXPECT_FLOAT_EQ(work->vaccinationChart->getScale(), 0);
}

// Runs twice on dog 3. First the cream card is up; then it has been hidden for 0.1 s and is still
// visible while shrinking. In both cases picking the medicine must swap in the deworming card and
// keep it up.
TEST_F(DogTools, TheDewormingCardReplacesACardThatIsUpOrShrinkingAway) {
  startVisit(gametest::kPhone320x480, 3, 2);
  readyTray(true);
  advance(1.0);
  QFInstructionManager* card = work->instructionCard;
  ASSERT_NE(card, nullptr);
  for (bool shrinking : {false, true}) {
    SCOPED_TRACE(shrinking ? "another card shrinking away" : "another card up");
    work->setCardFrame("pc_instruction_tool_work_cream.png");
    card->show();
    advance(2.5);
    if (shrinking) {
      card->hide();
      advance(0.1);
    }
    ASSERT_TRUE(card->isVisible());
    pick(WorkScene::TAG_BUTTON_MEDICINE);
    EXPECT_TRUE(shows(card, "pc_instruction_tool_work_deworming.png"));
    advance(2.5);
    EXPECT_TRUE(card->isVisible()) << "the card stays up";
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    const CCRectangle box = card->boundingBox();
    // The card rests centred at 0.52 of its width in from the right edge and 0.68 of its height
    // above the bottom.
    EXPECT_NEAR(box.getMinX() + box.size.width / 2, W() - card->getContentSize().width * 0.52f, 1e-3f);
    EXPECT_NEAR(box.getMinY() + box.size.height / 2, card->getContentSize().height * 0.68f, 1e-3f);
    release(CCPoint(0.9f * W(), 0.9f * H()));  // back to the tray
    advance(1.0);
  }
}

TEST_F(DogTools, WormingThePillGoesIntoTheMeatAndTheMeatIntoTheMouth) {
  startVisit(gametest::kPhone320x480, 3, 2);
  readyTray(true);
  advance(1.0);
  clearAudio();
  pick(WorkScene::TAG_BUTTON_MEDICINE);
  CCSprite* tablet = work->toolSprite(WorkScene::TAG_TOOL_TABLET);
  EXPECT_EQ(played("pcsfx_pill_pickup.mp3"), 1u);
  // After 0.6 s the meat tray has risen to 0.1 of the height; the meat sits at (0.5, 0.7) of the
  // tray.
  advance(0.6);
  CCSprite* tray = work->meatTray;
  EXPECT_NEAR(tray->getPositionY(), 0.1f * H(), 0.01f);
  const CCPoint meat = WorkScene::worldPoint(tray, 0.5f, 0.7f);
  moveTo(meat + CCPoint(0, 60));  // not yet near the meat
  EXPECT_EQ(work->touchState, WorkScene::STATE_TOOL_PICKED);
  // Reaching the meat makes the state busy and shows the meat finger; two ticks later the meat is
  // ready and the tablet is hidden.
  moveTo(meat);
  EXPECT_EQ(work->touchState, WorkScene::STATE_BUSY);
  EXPECT_TRUE(work->meatFinger->isVisible());
  tick();
  shot("medicine_pill_in_meat");
  EXPECT_TRUE(shows(tray, "pc_work_tablet_tray_empty.png"));
  EXPECT_EQ(played("pcsfx_pill_into_meat_better.mp3"), 1u);
  tick(2);
  EXPECT_EQ(work->touchState, WorkScene::STATE_MEAT_READY);
  EXPECT_FALSE(tablet->isVisible());
  // Dragging the tablet again before the meat is lifted does nothing; the release keeps it.
  moveTo(meat + CCPoint(3, 3));
  release(meat + CCPoint(3, 3));
  EXPECT_EQ(work->heldItem, tablet);
  EXPECT_EQ(work->touchState, WorkScene::STATE_MEAT_READY);
  // A tap beside the tray lifts nothing.
  tap(0.5f * W(), 0.9f * H());
  EXPECT_EQ(work->heldItem, tablet);

  advance(1.5);  // the dog's voice is ready again
  work->animationReady = true;
  clearAudio();
  const CCPoint onTray = worldPosition(tray);
  // A touch on the tray lifts the meat finger, which becomes the held item.
  touchDown(onTray.x, onTray.y);
  EXPECT_EQ(work->heldItem, work->meatFinger);
  EXPECT_EQ(played("pcsfx_lift_meat.mp3"), 1u);
  const CCPoint mouth(0.55f * W(), 0.85f * H());  // a 480-high phone
  // The meat's point (0.6, 0.9) stops 160 points below the mouth, outside the meat's reach of 150.
  // At 140 (696) it is inside, so the dog eats.
  moveTo(fingerFor(work->meatFinger, 0.6f, 0.9f, mouth + CCPoint(0, -160)));
  EXPECT_FALSE(work->expertTasksDone[5]);
  moveTo(fingerFor(work->meatFinger, 0.6f, 0.9f, mouth + CCPoint(0, -140)));
  EXPECT_TRUE(work->expertTasksDone[5]);
  EXPECT_FALSE(work->dogIsEating);
  EXPECT_EQ(playedPrefix("pcsfx_eat_"), 1u);
  EXPECT_EQ(playedPrefix("pcsfx_bark_"), 0u);  // eating, not barking
  // Once fed, the held item goes back to the tablet.
  EXPECT_EQ(work->heldItem, tablet);
  release(mouth);
  advance(1.0);
  EXPECT_FLOAT_EQ(work->meatFinger->getScale(), 0);
  EXPECT_FLOAT_EQ(work->wormingChart->getScale(), 1.0f);
  shot("medicine_worming_chart");
  // After the release the meat shrinks to nothing, the worming chart shows at full size and the
  // tray leaves below the screen.
  EXPECT_LT(tray->getPositionY(), -H());
  expectToolHome(WorkScene::TAG_BUTTON_MEDICINE, WorkScene::TAG_TOOL_TABLET);
}

// Letting go of the medicine without feeding sends the tray to -1.5 heights and leaves the task
// undone.
TEST_F(DogTools, ReleasingTheMedicineSendsTheMeatTrayAway) {
  startVisit(gametest::kPhone320x480, 2, 2);
  readyTray(true);
  pick(WorkScene::TAG_BUTTON_MEDICINE);
  advance(0.6);
  release(CCPoint(0.5f * W(), 0.6f * H()));
  advance(0.6);
  EXPECT_NEAR(work->meatTray->getPositionY(), -1.5f * H(), 0.01f);
  expectToolHome(WorkScene::TAG_BUTTON_MEDICINE, WorkScene::TAG_TOOL_TABLET);
  EXPECT_FALSE(work->expertTasksDone[5]);
}

// On the tall phone the glove is 200 points from sore spot 1 of 3 and finds nothing. On the spot
// it finds it, and it stays there while the finger moves on.
TEST_F(DogTools, TheGloveFindsAHiddenSoreSpotAndStaysThere) {
  startVisit(gametest::kPhone640x1136, 1, 2);
  readyTray(false);
  pick(WorkScene::TAG_BUTTON_GLOVE);
  CCSprite* glove = work->toolSprite(WorkScene::TAG_TOOL_GLOVE);
  ASSERT_EQ(work->soreSpots->count(), 3u);
  CCSprite* spot = static_cast<CCSprite*>(work->soreSpots->objectAtIndex(1));
  moveTo(fingerFor(glove, 0.5f, 0.5f, worldPosition(spot) + CCPoint(0, 200)));
  EXPECT_FALSE(work->spotFound);
  const CCPoint there = fingerFor(glove, 0.5f, 0.5f, worldPosition(spot));
  moveTo(there);
  EXPECT_TRUE(work->spotFound);
  EXPECT_EQ(work->currentSpot, spot);
  EXPECT_EQ(work->heldItem, nullptr);  // the glove no longer follows the finger
  moveTo(there + CCPoint(50, 50));
  // The glove stays within half a point of where it found the spot, 50 points away from the
  // finger.
  EXPECT_NEAR(glove->getPositionX(), there.x, 0.5f);
  EXPECT_NEAR(glove->getPositionY(), there.y, 0.5f);
  release(there + CCPoint(50, 50));
}

namespace {

// Runs the glove hint test once for each screen profile in allScreens.
struct GloveArrow : WorkToolTest, ::testing::WithParamInterface<DeviceScreen> {};

}  // namespace

// On every screen, from the first pick on, the arrow points at the hidden sore spots (it ends on
// the last one) for the whole of hintDuration before it shrinks away.
TEST_P(GloveArrow, PointsAtTheSoreSpotsForItsWholeTimeOnEveryPick) {
  // Dog 1's sore spots serve as the hint's target. The arrow must sit exactly on the last one.
  startVisit(GetParam(), 1, 2);
  readyTray(false);
  advance(2.0);  // the cone's arrow has gone
  ASSERT_FALSE(work->hintArrow->isVisible());
  const std::vector<CCSprite*> spots = childrenTagged(work->problemLayer, {WorkScene::TAG_SORE_SPOT});
  ASSERT_FALSE(spots.empty());
  const CCPoint last = worldPosition(spots.back());
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    pick(WorkScene::TAG_BUTTON_GLOVE);
    tick();
    EXPECT_TRUE(work->hintArrow->isVisible());
    EXPECT_NEAR(work->hintArrow->getPositionX(), last.x, 0.01f);
    EXPECT_NEAR(work->hintArrow->getPositionY(), last.y, 0.01f);
    // At 0.1 s before hintDuration the arrow still shows, enlarged. At 0.4 s after, it is gone.
    advance(work->hintDuration - 0.1);
    EXPECT_TRUE(work->hintArrow->isVisible());
    EXPECT_GT(work->hintArrow->getScale(), 1.0f);
    advance(0.5);
    EXPECT_FALSE(work->hintArrow->isVisible());
    // Releasing on the glove button ends the pick, so the second round starts from a fresh pick.
    release(buttonCentre(WorkScene::TAG_BUTTON_GLOVE));
    advance(0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GloveArrow, ::testing::ValuesIn(gametest::allScreens()),
                         [](const ::testing::TestParamInfo<DeviceScreen>& info) {
                           return std::string("s") + info.param.name;
                         });

// Dog 5: spray on flea spot 2 finds it and queues a card swap. In a new visit, spot 0 marked spent
// with tag -1 is not found.
TEST_F(DogTools, TheFleaSprayFindsAFleaSpot) {
  startVisit(gametest::kPhone320x480, 5, 2);
  readyTray(true);
  pick(WorkScene::TAG_BUTTON_FLEA_SPRAY);
  CCSprite* spray = work->toolSprite(WorkScene::TAG_TOOL_FLEA_SPRAY);
  CCSprite* spot = static_cast<CCSprite*>(work->fleaSpots->objectAtIndex(2));
  moveTo(fingerFor(spray, 0.5f, 0.5f, worldPosition(spot)));
  EXPECT_TRUE(work->fleaSpotFound);
  EXPECT_EQ(work->currentFleaSpot, spot);
  EXPECT_TRUE(work->instructionCard->isSwapPending());
  release(worldPosition(spot));
  // A spent spot (untagged when its close-up closed) is found no more.
  newVisit(5, 2);
  readyTray(true);
  pick(WorkScene::TAG_BUTTON_FLEA_SPRAY);
  spray = work->toolSprite(WorkScene::TAG_TOOL_FLEA_SPRAY);
  spot = static_cast<CCSprite*>(work->fleaSpots->objectAtIndex(0));
  spot->setTag(-1);
  moveTo(fingerFor(spray, 0.5f, 0.5f, worldPosition(spot)));
  EXPECT_FALSE(work->fleaSpotFound);
  release(worldPosition(spot));
}

// ---- Reaches by screen -----------------------------------------------------------------------------

namespace {

// One reach per screen, in the order screenIndex gives: 0 for 320x480, 1 for 640x1136, 2 for any
// other name.
struct Reach {
  const char* tool;
  float reach[3];  // 480-high phone, 568-high phone, tablet
};

// The tools whose reach (or target) differs by screen; just inside each reach the tool acts,
// just outside it does not.
const Reach kReaches[] = {
    {"tweezers", {30, 50, 50}},    {"hairbrush", {125, 250, 250}}, {"syringe", {25, 50, 50}},
    {"meat", {150, 150, 150}},     {"wash spray", {30, 60, 60}},   {"cream", {25, 50, 50}},
};

// Each branch of acts starts a fresh visit, so an earlier call leaves no flag or faded coat
// behind. It sets up by hand the state the touch path would reach, then calls the tool's per-move
// rule once.
struct Reaches : WorkToolTest, ::testing::WithParamInterface<DeviceScreen> {
  int screenIndex() {
    const std::string name = GetParam().name;
    return name == "320x480" ? 0 : (name == "640x1136" ? 1 : 2);
  }

  // Puts the tool so that its point (fx, fy) lies the distance right of the target, runs its
  // per-move rule and says whether it acted.
  bool acts(const std::string& tool, float distance) {
    const float w = W(), h = H();
    const int screen = screenIndex();
    // Shifts the target right by distance, which the lambda reads by reference, then places the
    // sprite so its point (fx, fy) lands there.
    auto place = [&](CCSprite* sprite, float fx, float fy, const CCPoint& target) {
      work->heldItem = sprite;
      sprite->setPosition(fingerFor(sprite, fx, fy, target + CCPoint(distance, 0)));
    };
    if (tool == "tweezers") {
      newVisit(1, 2);
      work->collectTray->setPosition(CCPoint(0.9f * w, 0.5f * h));
      const CCExtent& size = work->collectTray->getContentSize();
      const CCPoint target(0.9f * w - 0.2f * size.width, 0.5f * h - 0.2f * size.height);
      // Carrying is set directly, with the tray placed at a fixed spot. The tweezers have acted if
      // the drop cleared it.
      work->tweezersCarrying = true;
      place(work->toolSprite(WorkScene::TAG_TOOL_TWEEZERS), 0.01f, 0.01f, target);
      work->tweezersMoved();
      return !work->tweezersCarrying;
    }
    if (tool == "hairbrush") {
      newVisit(1, 2);
      CCSprite* brush = work->toolSprite(WorkScene::TAG_TOOL_HAIRBRUSH);
      const CCExtent& b = brush->getContentSize();
      work->heldItem = brush;
      // The brush is not placed through place: its bristle offset is added to the coat's position,
      // and distance is added to x.
      brush->setPosition(work->messyHair->getPosition() + CCPoint(0.6f * b.width + distance, -0.4f * b.height));
      work->hairbrushMoved();
      return work->messyHair->getOpacity() < 255;
    }
    if (tool == "syringe") {
      newVisit(1, 2);
      // These are the same per-screen targets as the dog-fit syringe spots: 0.51 or 0.53 of the
      // height on phones, and (0.72, 0.545) on the tablet.
      const CCPoint targets[3] = {{0.75f * w, 0.51f * h}, {0.75f * w, 0.53f * h}, {0.72f * w, 0.545f * h}};
      place(work->toolSprite(WorkScene::TAG_TOOL_SYRINGE), 0.5f, 1.0f, targets[screen]);
      work->syringeMoved();
      return work->expertTasksDone[2];
    }
    if (tool == "meat") {
      newVisit(1, 2);
      const CCPoint mouths[3] = {{0.55f * w, 0.85f * h}, {0.55f * w, 0.75f * h}, {0.55f * w, 0.8f * h}};
      // The meat-ready state is forced, since the per-move rule feeds the dog only after the pill
      // is in the meat.
      work->touchState = WorkScene::STATE_MEAT_READY;
      place(work->meatFinger, 0.6f, 0.9f, mouths[screen]);
      work->meatFingerMoved();
      return work->expertTasksDone[5];
    }
    if (tool == "wash spray") {
      newVisit(1, 5);
      CCNode* flea = work->dogSkeleton->getChildByTag(WorkScene::TAG_WASH_FLEAS);
      // The flea's position on the skeleton is converted to world space so the spray's point
      // (0.95, 0.95) can be set against it.
      const CCPoint at = work->dogSkeleton->convertToWorldSpace(flea->getPosition());
      place(static_cast<CCSprite*>(work->toolLayer->getChildByTag(WorkScene::TAG_WASH_SPRAY)), 0.95f, 0.95f, at);
      work->washSprayMoved();
      // Another flea may stand within reach of the point beside this one: only this one counts.
      return flea->getTag() != WorkScene::TAG_WASH_FLEAS;
    }
    if (tool == "cream") {
      newVisit(1, 1);
      CCSprite* finger = work->toolSprite(WorkScene::TAG_TOOL_CREAM_FINGER);
      finger->setVisible(true);
      const CCPoint sore =
          worldPosition(work->soreSpotView);
      work->heldItem = finger;
      // The finger sits 0.3 of its height above the sore spot and distance to the right; acting
      // means at least one dab was counted.
      finger->setPosition(sore + CCPoint(distance, 0.3f * finger->getContentSize().height));
      work->firstProblemCreamMoved();
      return work->creamDabs > 0;
    }
    // An unknown tool name fails the test rather than passing as "did not act".
    ADD_FAILURE() << "no tool " << tool;
    return false;
  }
};

}  // namespace

// Tests 3% inside and 3% outside each reach. For the hairbrush on the 480-high phone, 121.25 must
// act and 128.75 must not; for the tweezers, 29.1 acts and 30.9 does not.
TEST_P(Reaches, EachToolActsJustInsideItsReachAndNotJustOutside) {
  openVisitScreen(GetParam());
  for (const Reach& r : kReaches) {
    SCOPED_TRACE(r.tool);
    const float reach = r.reach[screenIndex()];
    EXPECT_TRUE(acts(r.tool, reach * 0.97f));
    EXPECT_FALSE(acts(r.tool, reach * 1.03f));
  }
}

// One run per screen profile, named "s" plus the profile's name.
INSTANTIATE_TEST_SUITE_P(Screens, Reaches, ::testing::ValuesIn(gametest::allScreens()),
                         [](const ::testing::TestParamInfo<DeviceScreen>& info) {
                           return std::string("s") + info.param.name;
                         });
