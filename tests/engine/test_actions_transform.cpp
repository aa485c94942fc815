// Move, rotate, jump, bezier, scale and fade actions on real nodes.
#include <cmath>

#include "ActionTestKit.h"

using namespace canvas;
using actiontest::ActionTest;

// Each pass reuses the fixture's node and sets both rotation axes to the case's start, so the
// previous case leaves nothing behind.
TEST_F(ActionTest, RotateToTakesTheShortWay) {
  struct Case {
    float from, to, expectedTurn;
  };
  // Each case is a start angle, a target, and the signed change the full action must make from the
  // normalized start. The difference is wrapped into one turn the short way: 350 to 10 differs by
  // -340 and becomes +20, and 0 to 270 becomes -90. -90 to 180 also becomes -90, ending at -180,
  // the same heading as 180.
  const Case cases[] = {{350, 10, 20}, {30, 10, -20}, {-350, 10, 0},
                        {720, 10, 10}, {0, 270, -90}, {-90, 180, -90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    node->setRotationX(c.from);
    node->setRotationY(c.from);
    CCRotateTo* rotate = CCRotateTo::create(1.0f, c.to);
    start(rotate);
    // Progress 0 is applied first so the start angle the action settled on can be read back. The
    // turn below is measured from that angle, not from c.from.
    rotate->update(0.0f);
    float begin = node->getRotationX();
    EXPECT_FLOAT_EQ(begin, fmodf(c.from, 360.0f));  // 720 is taken as 0, -350 stays
    rotate->update(1.0f);
    // Both axes must turn by the same amount, since both were set to the same start.
    EXPECT_NEAR(node->getRotationX() - begin, c.expectedTurn, 1e-3f);
    EXPECT_NEAR(node->getRotationY() - begin, c.expectedTurn, 1e-3f);
  }
}

TEST_F(ActionTest, RotateByTurnsEachAxisAndReversesBack) {
  node->setRotationX(10);
  CCRotateBy* rotate = CCRotateBy::create(2.0f, 90.0f, -30.0f);
  start(rotate);
  // Progress is a fraction of the duration, not seconds. 0.5 of this 2-second action puts X at 10
  // + 90 * 0.5 = 55, and Y, left at 0, at -30 * 0.5 = -15.
  rotate->update(0.5f);
  EXPECT_FLOAT_EQ(node->getRotationX(), 55.0f);
  EXPECT_FLOAT_EQ(node->getRotationY(), -15.0f);
  rotate->update(1.0f);
  // The reverse is taken after the full turn, with the node at X 100 and Y -30. It keeps the
  // 2-second duration and undoes both deltas.
  CCRotateBy* back = rotate->reverse();
  EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
  start(back);
  back->update(1.0f);
  EXPECT_FLOAT_EQ(node->getRotationX(), 10.0f);
  EXPECT_FLOAT_EQ(node->getRotationY(), 0.0f);
}

TEST_F(ActionTest, StackedMovesAddUp) {
  node->setPosition(CCPoint(5, 5));
  // Both moves run at once on one node and each adds only its own change per frame. At halfway x
  // and y are each 5 + 100 * 0.5 = 55, rather than one move overwriting the other.
  manager->addAction(CCMoveBy::create(1.0f, CCPoint(100, 0)), node, false);
  manager->addAction(CCMoveBy::create(1.0f, CCPoint(0, 100)), node, false);
  // A zero-second frame comes before the timed ones; the expectations put progress at 0.5 and then
  // 1 after the two half-second frames.
  frames(1, 0.0f);
  frames(1, 0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 55.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 55.0f);
  frames(1, 0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 105.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 105.0f);
}

TEST_F(ActionTest, MovingByHandDuringAMoveToShiftsTheRest) {
  node->setPosition(CCPoint(0, 0));
  manager->addAction(CCMoveTo::create(1.0f, CCPoint(100, 0)), node, false);
  frames(1, 0.0f);
  frames(1, 0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);
  // The node is moved by hand to y 30 mid-action. The move then adds only its remaining change (50
  // on x, 0 on y), so y 30 survives and x still reaches 100.
  node->setPosition(CCPoint(50, 30));
  frames(1, 0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 30.0f);
}

TEST_F(ActionTest, MoveToReverseUsesTheDeltaOfItsLastStart) {
  CCMoveTo* move = CCMoveTo::create(1.0f, CCPoint(40, 10));
  // Reversed before any start, the move has no start point, and the node is expected to stay at x
  // 0.
  CCMoveBy* before = move->reverse();
  start(before);
  before->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 0.0f);
  node->setPosition(CCPoint(10, 10));
  start(move);
  move->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 40.0f);
  // Taken after a start from (10, 10), the reverse moves by (10, 10) minus (40, 10) = (-30, 0),
  // back to where that start was.
  CCMoveBy* back = move->reverse();
  start(back);
  back->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 10.0f);
  // A copy carries the end position.
  CCMoveTo* copy = static_cast<CCMoveTo*>(move->copy());
  // Started from (0, 0) rather than (10, 10), the copy still ends at x 40, so it carries the
  // target point and not the last delta.
  node->setPosition(CCPoint(0, 0));
  start(copy);
  copy->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 40.0f);
  copy->release();
}

TEST_F(ActionTest, JumpPeaksMidHopAndEndsExactlyAtTheDelta) {
  struct Case {
    float t, x, y;
  };
  // Two hops of height 50 across (100, 20).
  const Case cases[] = {{0.0f, 0, 0}, {0.25f, 25, 55}, {0.5f, 50, 10}, {0.75f, 75, 65}, {1.0f, 100, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // Each case rebuilds the jump and resets the node, so no case starts from the last one's end.
    node->setPosition(CCPoint(0, 0));
    CCJumpBy* jump = CCJumpBy::create(1.0f, CCPoint(100, 20), 50.0f, 2);
    start(jump);
    jump->update(c.t);
    EXPECT_FLOAT_EQ(node->getPosition().x, c.x);
    EXPECT_FLOAT_EQ(node->getPosition().y, c.y);
  }
  // The reverse jumps by the negated delta, so starting at (100, 20) it lands back on the origin.
  CCJumpBy* back = CCJumpBy::create(1.0f, CCPoint(100, 20), 50.0f, 2)->reverse();
  node->setPosition(CCPoint(100, 20));
  start(back);
  back->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 0.0f);
}

TEST_F(ActionTest, BezierRunsFromTheStartToStartPlusEnd) {
  // The first point is the end offset and the other two are control points, all relative to where
  // the node starts. The end at t 1 is therefore (10, 10) + (100, 0) = (110, 10).
  ccBezierConfiguration config{CCPoint(100, 0), CCPoint(0, 100), CCPoint(100, 100)};
  node->setPosition(CCPoint(10, 10));
  CCBezierBy* bezier = CCBezierBy::create(1.0f, config);
  start(bezier);
  bezier->update(0.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 10.0f);
  bezier->update(0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 60.0f);  // 3/8 * 0 + 3/8 * 100 + 1/8 * 100
  EXPECT_FLOAT_EQ(node->getPosition().y, 85.0f);  // 3/8 * 100 + 3/8 * 100
  bezier->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 110.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 10.0f);

  // The reverse retraces the curve back to the start.
  CCBezierBy* back = bezier->reverse();
  start(back);
  // Halfway back the node passes the same midpoint (60, 85), so the reverse follows the forward
  // curve rather than a new one.
  back->update(0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 60.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 85.0f);
  back->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 10.0f);
}

TEST_F(ActionTest, BezierToReachesTheAbsoluteEnd) {
  ccBezierConfiguration config{CCPoint(200, 50), CCPoint(0, 100), CCPoint(100, 100)};
  node->setPosition(CCPoint(20, 20));
  CCBezierTo* bezier = CCBezierTo::create(1.0f, config);
  // The copy is taken before any start and reaches the absolute end (200, 50) from (20, 20), so
  // the configured points travel with it.
  CCBezierTo* copy = static_cast<CCBezierTo*>(bezier->copy());
  start(copy);
  copy->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 200.0f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 50.0f);
  copy->release();
  CCBezierBy* back = bezier->reverse();  // before any start: a flat curve
  // The node is still at (200, 50) after the copy's run, and the flat reverse leaves x there.
  start(back);
  back->update(1.0f);
  EXPECT_FLOAT_EQ(node->getPosition().x, 200.0f);
}

TEST_F(ActionTest, ScaleToReachesEachFactor) {
  node->setScaleX(1.0f);
  node->setScaleY(2.0f);
  CCScaleTo* scale = CCScaleTo::create(1.0f, 3.0f, 0.0f);
  start(scale);
  // Each axis interpolates from its own starting factor. At half, X goes 1 to 3, giving 2, and Y
  // goes 2 to 0, giving 1.
  scale->update(0.5f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
  // The single-factor create sets the same target on both axes, and a copy keeps it.
  CCScaleTo* uniform = static_cast<CCScaleTo*>(CCScaleTo::create(2.0f, 0.5f)->copy());
  start(uniform);
  uniform->update(1.0f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
  uniform->release();
}

TEST_F(ActionTest, FadesTruncateToTheOpacityByte) {
  struct Case {
    const char* name;
    CCActionInterval* fade;
    uint8_t startOpacity;
    float t;
    uint8_t expected;
  };
  // Expected bytes are truncated, not rounded. Fade in at 0.5 gives 127.5 -> 127, fade out at 0.1
  // gives 255 * 0.9 = 229.5 -> 229, and fade to 255 from 0 at 0.3 gives 76.5 -> 76. Fade to 0 from
  // 255 at 0.999 leaves 0.255 -> 0.
  Case cases[] = {
      {"in at half", CCFadeIn::create(1.0f), 0, 0.5f, 127},
      {"in at end", CCFadeIn::create(1.0f), 0, 1.0f, 255},
      {"out at half", CCFadeOut::create(1.0f), 255, 0.5f, 127},
      {"out at 0.1", CCFadeOut::create(1.0f), 255, 0.1f, 229},
      {"to, down", CCFadeTo::create(1.0f, 100), 200, 0.5f, 150},
      {"to, up", CCFadeTo::create(1.0f, 255), 0, 0.3f, 76},
      {"to, down near the end", CCFadeTo::create(1.0f, 0), 255, 0.999f, 0},
      // Eased progress overshoots 0..1; the byte holds at its ends.
      {"in past the end", CCFadeIn::create(1.0f), 0, 1.2f, 255},
      {"out past the end", CCFadeOut::create(1.0f), 0, 1.2f, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh colour node, so its starting opacity is the one set here.
    CCNodeRGBA* rgba = CCNodeRGBA::create();
    rgba->setOpacity(c.startOpacity);
    // The fades are started directly on the node, without the action manager, and driven by update
    // alone.
    c.fade->startWithTarget(rgba);
    c.fade->update(c.t);
    EXPECT_EQ(rgba->getOpacity(), c.expected);
  }
}

TEST_F(ActionTest, FadesLeaveNodesWithoutColourAlone) {
  // No expectation follows the loop. Fades started on the fixture's node, which the test name says
  // carries no colour, must run through half and end without failing.
  for (CCActionInterval* fade : {static_cast<CCActionInterval*>(CCFadeIn::create(1.0f)),
                                 static_cast<CCActionInterval*>(CCFadeOut::create(1.0f)),
                                 static_cast<CCActionInterval*>(CCFadeTo::create(1.0f, 50))}) {
    start(fade);
    fade->update(0.5f);
    fade->update(1.0f);
  }
  // A fade-to that never saw a colour node fades from 0.
  CCFadeTo* fade = CCFadeTo::create(1.0f, 200);
  start(fade);
  CCNodeRGBA* rgba = CCNodeRGBA::create();
  rgba->setOpacity(90);
  // setTarget swaps the node without restarting, so the fade keeps the start opacity 0 it took
  // before. Halfway to 200 gives 0 + 200 * 0.5 = 100, not 90 + 110 * 0.5.
  fade->setTarget(rgba);
  fade->update(0.5f);
  EXPECT_EQ(rgba->getOpacity(), 100);
}

TEST_F(ActionTest, FadeReversesAndCopies) {
  // Fade in and fade out reverse into each other. Fades, scales and rotations to an absolute value
  // have no reverse and return null.
  EXPECT_NE(dynamic_cast<CCFadeOut*>(CCFadeIn::create(2.0f)->reverse()), nullptr);
  EXPECT_NE(dynamic_cast<CCFadeIn*>(CCFadeOut::create(2.0f)->reverse()), nullptr);
  EXPECT_EQ(CCFadeTo::create(1.0f, 3)->reverse(), nullptr);
  EXPECT_EQ(CCScaleTo::create(1.0f, 3)->reverse(), nullptr);
  EXPECT_EQ(CCRotateTo::create(1.0f, 3)->reverse(), nullptr);
  CCFadeTo* copy = static_cast<CCFadeTo*>(CCFadeTo::create(2.0f, 40)->copy());
  CCNodeRGBA* rgba = CCNodeRGBA::create();
  copy->startWithTarget(rgba);
  copy->update(1.0f);
  EXPECT_EQ(rgba->getOpacity(), 40);
  EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
  copy->release();
}

TEST_F(ActionTest, EasedFadeSequenceOnTheManagerEndsOpaque) {
  CCNodeRGBA* rgba = CCNodeRGBA::create();
  rgba->setOpacity(0);
  manager->addAction(CCSequence::create(CCEaseBackOut::create(CCFadeIn::create(0.5f)),
                                        CCEaseSineInOut::create(CCScaleTo::create(0.5f, 2.0f)), nullptr),
                     rgba, false);
  frames(1, 0.0f);
  // Ten frames of 0.1 s cover both 0.5-second halves. The back-out ease pushes fade progress past
  // 1 on the way, which the byte clamp holds at 255, and the sequence then ends with the scale at
  // 2.
  frames(10, 0.1f);
  EXPECT_EQ(rgba->getOpacity(), 255);
  EXPECT_FLOAT_EQ(rgba->getScaleX(), 2.0f);
}
