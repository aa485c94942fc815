// Scroll view: the drag threshold and direction, inertia frame by frame, bouncing back, offset
// clamping and relocation, pinch zoom about the pinch centre, the view rectangle under mirrored
// parents, and clipping to the view (nested views included) read back from an offscreen frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScrollTestFixture.h"

using namespace canvas;
using namespace canvas::extension;
using scrolltest::pointEq;

namespace {

// Records what the scroll view reports. It counts scroll and zoom reports and keeps the offset
// seen at the latest scroll report, so a test can check both that a move was reported and where
// the reported move ended.
class RecordingDelegate : public CCScrollViewDelegate {
 public:
  void scrollViewDidScroll(CCScrollView* view) override {
    ++scrolls;
    // Reading the offset inside the callback captures it as of this report; the bounce test relies
    // on this to see that the last report carries the settled offset of -300.
    lastOffset = view->getContentOffset();
  }
  void scrollViewDidZoom(CCScrollView*) override { ++zooms; }
  int scrolls = 0;
  int zooms = 0;
  CCPoint lastOffset;
};

struct ScrollViewTest : scrolltest::ScrollTest {
  // Every test in this fixture starts from a 320 x 480 view opened by the shared scroll-test
  // fixture.
  void SetUp() override { openView(320, 480, false); }

  // A 100 x 100 view at the origin over content of the given size.
  CCScrollView* makeView(CCExtent content, CCPoint offset, CCScrollViewDirection direction) {
    CCScrollView* view = CCScrollView::create(CCExtent(100, 100));
    // The content size is set before the offset, so the offset below is taken against the final
    // content.
    view->setContentSize(content);
    view->setDirection(direction);
    view->setContentOffset(offset);
    // The delegate is attached after the starting offset is set, so that set-up offset never
    // reaches it.
    view->setDelegate(&delegate);
    return view;
  }

  // One delegate serves every view the fixture makes, so its counts build up over a whole test;
  // tests compare against a snapshot taken just before the step they check.
  RecordingDelegate delegate;
};

TEST_F(ScrollViewTest, CreationDefaults) {
  CCScrollView* view = CCScrollView::create(CCExtent(120, 80));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->getContainer(), nullptr);
  EXPECT_EQ(view->getContainer()->getParent(), view);
  EXPECT_EQ(view->getViewSize().width, 120);
  EXPECT_EQ(view->getDirection(), kCCScrollViewDirectionBoth);
  EXPECT_TRUE(view->isBounceable());
  EXPECT_TRUE(view->isClippingToBounds());
  EXPECT_TRUE(view->isTouchEnabled());
  // These two values drive the inertia test: each frame's step is 0.975 of the last, and motion
  // ends near a 5-point step.
  EXPECT_FLOAT_EQ(view->getDecelerationRate(), 0.975f);
  EXPECT_FLOAT_EQ(view->getStopDistance(), 5.0f);
  EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);

  CCNode* child = CCNode::create();
  view->addChild(child);
  // addChild on the view places the child in the container; that is why content added this way
  // scrolls.
  EXPECT_EQ(child->getParent(), view->getContainer()) << "children go into the container";
  view->setContentSize(CCExtent(300, 500));
  EXPECT_EQ(view->getContainer()->getContentSize().height, 500);
  EXPECT_EQ(view->getContentSize().width, 300);
  // The lowest container offset is the view size minus the content size: 120 - 300 = -180 across
  // and 80 - 500 = -420 up.
  EXPECT_EQ(view->minContainerOffset().x, 120 - 300);
  EXPECT_EQ(view->minContainerOffset().y, 80 - 500);
}

// Each case makes a first move from (50, 50), then a second step. With a single direction, only
// the component along that direction counts against the threshold: (40, 5) on a vertical view is 5
// points in y, under 16.3, so it does not pass. On a both-ways view (25, 25) is 35.4 points long,
// past either figure. Once dragging, only the component along the allowed direction moves the
// content: (7, 10) shifts a vertical view by (0, 10).
TEST_F(ScrollViewTest, DragFollowsTheFingerOncePastTheThreshold) {
  // On this screen one inch is 163 points: 0.1 inch is 16.3 points, 0.1875 inch 30.6 points.
  struct Case {
    CCScrollViewDirection direction;
    CCPoint firstMove;   // finger offset of the first move from (50, 50)
    bool passes;         // whether the first move passes the threshold
    CCPoint secondStep;  // a further finger step
    CCPoint expectedShift;
  } cases[] = {
      {kCCScrollViewDirectionVertical, {0, 16}, false, {0, 10}, {0, 0}},
      {kCCScrollViewDirectionVertical, {0, 35}, true, {7, 10}, {0, 10}},
      {kCCScrollViewDirectionVertical, {40, 5}, false, {0, 10}, {0, 0}},
      {kCCScrollViewDirectionHorizontal, {-35, 0}, true, {-10, 8}, {-10, 0}},
      {kCCScrollViewDirectionHorizontal, {0, 40}, false, {0, 10}, {0, 0}},
      {kCCScrollViewDirectionBoth, {25, 25}, true, {-4, 6}, {-4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.firstMove.x) + "," +
                 std::to_string(c.firstMove.y));
    CCScrollView* view = makeView(CCExtent(400, 400), CCPoint(-150, -150), c.direction);
    showInScene(view);
    began(0, 50, 50);
    moved(0, 50 + c.firstMove.x, 50 + c.firstMove.y);
    EXPECT_EQ(view->isTouchMoved(), c.passes);
    // The move that crosses the threshold only starts the drag; the offset moves first with the
    // next step.
    EXPECT_TRUE(pointEq(view->getContentOffset(), CCPoint(-150, -150)))
        << "the threshold itself is never applied";
    moved(0, 50 + c.firstMove.x + c.secondStep.x, 50 + c.firstMove.y + c.secondStep.y);
    EXPECT_TRUE(pointEq(view->getContentOffset(), CCPoint(-150, -150) + c.expectedShift));
    // The cancel position is not used by the check; what matters is that the drag ends and no
    // inertia follows.
    cancelled(0, 0, 0);
    EXPECT_FALSE(view->isDragging());
    frame(30);
    EXPECT_TRUE(pointEq(view->getContentOffset(), CCPoint(-150, -150) + c.expectedShift))
        << "a cancel leaves no inertia";
  }
}

TEST_F(ScrollViewTest, InertiaShrinksEachFrameAndStopsAtTheStopDistance) {
  CCScrollView* view = makeView(CCExtent(100, 10000), CCPoint(0, -5000), kCCScrollViewDirectionVertical);
  showInScene(view);
  began(0, 50, 10);
  moved(0, 50, 50);  // past the threshold
  moved(0, 50, 90);  // a step of (0, 40)
  // The first 40-point move only crosses the threshold. The second 40-point step moves the offset
  // from -5000 to -4960.
  EXPECT_FLOAT_EQ(view->getContentOffset().y, -4960);
  ended(0, 50, 90);

  std::vector<float> steps;
  float last = view->getContentOffset().y;
  // Each entry is the offset change made by one frame after release.
  for (int i = 0; i < 200; ++i) {
    frame();
    float now = view->getContentOffset().y;
    steps.push_back(now - last);
    last = now;
  }
  // A newly scheduled callback first runs on the frame after the one that schedules it.
  ASSERT_EQ(steps[0], 0.0f);
  steps.erase(steps.begin());
  // The release keeps the last step of 40, then multiplies it by 0.975 each frame: 40, 39, 38.025.
  EXPECT_FLOAT_EQ(steps[0], 40.0f);
  EXPECT_FLOAT_EQ(steps[1], 39.0f);
  EXPECT_NEAR(steps[2], 38.025f, 1e-3);
  // The step goes on shrinking by 2.5 % until it is at most 5 points, then the content rests.
  size_t moving = 0;
  while (moving < steps.size() && steps[moving] != 0.0f) ++moving;
  // With these numbers the last moving step is 40 x 0.975^82, about 5.02, and the next would be
  // about 4.89. So 83 frames move and the 199 recorded frames leave ample room for the rest state.
  ASSERT_GT(moving, 3u);
  // A first zero step must come before the end of the run, which shows the motion stopped on its
  // own.
  ASSERT_LT(moving, steps.size());
  EXPECT_NEAR(steps[moving - 1], 40.0 * std::pow(0.975, moving - 1), 1e-2);
  EXPECT_GT(steps[moving - 1], 5.0f);
  EXPECT_LE(steps[moving - 1] * 0.975f, 5.0f);
  for (size_t i = moving; i < steps.size(); ++i) EXPECT_EQ(steps[i], 0.0f);
}

TEST_F(ScrollViewTest, ADragPastTheEdgeBouncesBackInsideAfterRelease) {
  // Content 400 tall in a 100-point view gives a lowest offset of 100 - 400 = -300, the offset the
  // view starts at.
  CCScrollView* view = makeView(CCExtent(100, 400), CCPoint(0, -300), kCCScrollViewDirectionVertical);
  showInScene(view);
  began(0, 50, 80);
  moved(0, 50, 40);
  moved(0, 50, 10);  // 30 points beyond the content's top
  moved(0, 50, 8);
  // Worked: the move to 40 only passes the threshold. Then -30 and -2 take the offset from -300 to
  // -332, past the lowest allowed offset.
  EXPECT_FLOAT_EQ(view->getContentOffset().y, -332);
  ended(0, 50, 8);
  frame();
  // The last finger step was -2, so inertia first carries the content a little further out before
  // the settling move pulls it back.
  EXPECT_LT(view->getContentOffset().y, -300) << "the first inertia step still moves outward";
  int before = delegate.scrolls;
  frame(12);  // more than the 0.15 s of the settling move
  EXPECT_FLOAT_EQ(view->getContentOffset().y, -300);
  EXPECT_GT(delegate.scrolls, before) << "the settling move is reported";
  EXPECT_FLOAT_EQ(delegate.lastOffset.y, -300);
}

// The view is 100 x 100. Without bounce and with 300-point content, offsets are held within
// -200..0. For content 50 wide the lower limit 100 - 50 = 50 lies above 0, and the result shows 50
// winning. With bouncing enabled, any offset is kept until relocateContainer moves it. Relocation
// puts narrow content at x = 0 and short content at y = 100 - 50 = 50.
TEST_F(ScrollViewTest, ClampingAndRelocation) {
  struct Case {
    const char* name;
    CCExtent content;
    bool bounceable;
    CCPoint offset;
    bool relocate;
    CCPoint expected;
  } cases[] = {
      {"larger content, no bounce", {300, 300}, false, {100, 100}, false, {0, 0}},
      {"larger content, no bounce, far", {300, 300}, false, {-500, -500}, false, {-200, -200}},
      {"narrow content, no bounce: right edge", {50, 300}, false, {100, 100}, false, {50, 0}},
      {"bouncing allows any offset", {300, 300}, true, {100, -400}, false, {100, -400}},
      {"relocation: narrow content to the left edge", {50, 300}, true, {70, -250}, true, {0, -200}},
      {"relocation: short content to the top edge", {100, 50}, true, {0, 0}, true, {0, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCScrollView* view = makeView(c.content, CCPoint(0, 0), kCCScrollViewDirectionBoth);
    view->setBounceable(c.bounceable);
    view->setContentOffset(c.offset);
    if (c.relocate) view->relocateContainer(false);
    EXPECT_TRUE(pointEq(view->getContentOffset(), c.expected));
  }
  // Content 100 points tall in a view 300 tall.
  CCScrollView* tall = CCScrollView::create(CCExtent(100, 300));
  tall->setContentSize(CCExtent(100, 100));
  tall->relocateContainer(false);
  EXPECT_EQ(tall->getContentOffset().y, 200);
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsEveryFrameUntilItArrives) {
  CCScrollView* view = makeView(CCExtent(400, 400), CCPoint(0, 0), kCCScrollViewDirectionBoth);
  showInScene(view);
  int before = delegate.scrolls;
  // The second argument asks for an animated move, which reaches the target over several frames
  // instead of at once.
  view->setContentOffset(CCPoint(-90, -60), true);
  frame(3);
  // The check allows one of the three frames to pass without a report, and requires that x has not
  // yet reached -90.
  EXPECT_GE(delegate.scrolls, before + 2);
  EXPECT_GT(view->getContentOffset().x, -90);
  frame(10);
  EXPECT_TRUE(pointEq(view->getContentOffset(), CCPoint(-90, -60)));
  int settled = delegate.scrolls;
  // Five idle frames after arrival must add no reports.
  frame(5);
  EXPECT_EQ(delegate.scrolls, settled) << "reports stop with the move";
}

// The fingers start 20 points apart. Moving finger 1 to 40 + spread makes their distance equal to
// the spread, so the scale is spread / 20. A spread of 40 gives 2. A spread of 100 gives 5, held
// to 3. A spread of 5 gives 0.25, held to 0.5. The default limits of 1 and 1 keep any pinch at 1.
TEST_F(ScrollViewTest, PinchZoomsAboutItsCentreWithinTheLimits) {
  struct Case {
    float minScale, maxScale, fingerSpread, expectedScale;
  } cases[] = {
      {1, 1, 40, 1},       // the default limits keep the scale
      {0.5f, 3, 40, 2},    // twice the distance
      {0.5f, 3, 100, 3},   // held at the upper limit
      {0.5f, 3, 5, 0.5f},  // held at the lower limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fingerSpread);
    CCScrollView* view = makeView(CCExtent(400, 400), CCPoint(-100, -100), kCCScrollViewDirectionBoth);
    view->setMinScale(c.minScale);
    view->setMaxScale(c.maxScale);
    showInScene(view);
    // This is the content point under the starting pinch centre. After zooming it must still sit
    // at (50, 50) in world space.
    CCPoint pinned = view->getContainer()->convertToNodeSpace(CCPoint(50, 50));
    began(0, 40, 50);
    began(1, 60, 50);  // 20 points apart, centred on (50, 50)
    // A second finger turns the gesture into a pinch, not a drag.
    EXPECT_FALSE(view->isDragging());
    moved(1, 40 + c.fingerSpread, 50);
    EXPECT_FLOAT_EQ(view->getZoomScale(), c.expectedScale);
    CCPoint stays = view->getContainer()->convertToWorldSpace(pinned);
    EXPECT_NEAR(stays.x, 50, 1e-3);
    EXPECT_NEAR(stays.y, 50, 1e-3);
    EXPECT_GT(delegate.zooms, 0) << "every pinch step is reported, held at a limit or not";
    delegate.zooms = 0;

    // A third finger is claimed but changes nothing.
    CCPoint offset = view->getContentOffset();
    began(2, 70, 70);
    moved(2, 20, 20);
    moved(1, 90, 50);
    EXPECT_FLOAT_EQ(view->getZoomScale(), c.expectedScale);
    EXPECT_TRUE(pointEq(view->getContentOffset(), offset));
    // All three touches are ended so the next case starts with no claimed touches.
    for (int id : {0, 1, 2}) ended(id, 0, 0);
  }
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreRefused) {
  CCScrollView* view = makeView(CCExtent(400, 400), CCPoint(-100, -100), kCCScrollViewDirectionBoth);
  // At (100, 100) the 100 x 100 view covers world 100..200. So (50, 50) falls outside and (150,
  // 150) falls inside.
  view->setPosition(CCPoint(100, 100));
  showInScene(view);
  CCTouch* outside = touchAt(0, 50, 50);
  EXPECT_FALSE(view->ccTouchBegan(outside, nullptr));
  CCTouch* inside = touchAt(1, 150, 150);
  EXPECT_TRUE(view->ccTouchBegan(inside, nullptr));
  // The accepted touch is cancelled so it does not stay claimed during the hidden-view check.
  view->ccTouchCancelled(inside, nullptr);
  view->setVisible(false);
  EXPECT_FALSE(view->ccTouchBegan(inside, nullptr));
  view->setVisible(true);
  view->setTouchEnabled(false);
  // With touch disabled, these touches go through the dispatcher and never reach the view, so the
  // offset stays at -100.
  began(1, 150, 150);
  moved(1, 150, 200);
  EXPECT_TRUE(pointEq(view->getContentOffset(), CCPoint(-100, -100))) << "a disabled view hears no touches";
}

// The parent at (200, 100) mirrored in x puts the view's origin at world (190, 120). Its 60-point
// width then runs leftward to 130. The rectangle is reported from 130 with a positive width of 60.
TEST_F(ScrollViewTest, TheViewRectangleStaysPositiveUnderAMirroredParent) {
  CCNode* parent = CCNode::create();
  parent->setPosition(CCPoint(200, 100));
  parent->setScaleX(-1);
  CCScrollView* view = CCScrollView::create(CCExtent(60, 40));
  view->setPosition(CCPoint(10, 20));
  parent->addChild(view);
  CCPoint origin = view->convertToWorldSpace(CCPointZero);
  CCRectangle rect = view->getViewRect();
  EXPECT_FLOAT_EQ(rect.origin.x, origin.x - 60);
  EXPECT_FLOAT_EQ(rect.origin.y, origin.y);
  EXPECT_FLOAT_EQ(rect.size.width, 60);
  EXPECT_FLOAT_EQ(rect.size.height, 40);
  // setScale sets both axes to 2, which also ends the mirroring, so the size doubles to 120 x 80.
  parent->setScale(2);
  rect = view->getViewRect();
  EXPECT_FLOAT_EQ(rect.size.width, 120);
  EXPECT_FLOAT_EQ(rect.size.height, 80);
}

struct ScrollViewClipTest : scrolltest::ScrollTest {
  // The clipping tests read pixels back, so they open a 64 x 64 view through the fixture's third
  // argument.
  void SetUp() override { openView(64, 64, true); }

  // A view at (x, y) of the given size whose content is a red square covering the whole screen.
  CCScrollView* redView(float x, float y, float size, ccColor4B colour) {
    CCScrollView* view = CCScrollView::create(CCExtent(size, size));
    view->setPosition(CCPoint(x, y));
    CCLayerColor* fill = CCLayerColor::create(colour, 64, 64);
    view->addChild(fill);
    view->setContentSize(CCExtent(64, 64));
    // Shifting the container by (-x, -y) puts the 64 x 64 fill's origin at the screen origin. The
    // view then shows its own square of the fill.
    view->setContentOffset(CCPoint(-x, -y));  // the fill covers the screen
    return view;
  }
};

TEST_F(ScrollViewClipTest, ContentIsClippedToTheView) {
  CCScrollView* view = redView(16, 16, 24, ccColor4B{255, 0, 0, 255});
  showInScene(view);
  frame();
  // A 24-point view at 16 covers 16..40 on both axes, so (20, 20) and (38, 38) are inside. The
  // three black samples are outside.
  EXPECT_TRUE(rgbNear(20, 20, {255, 0, 0}));
  EXPECT_TRUE(rgbNear(38, 38, {255, 0, 0}));
  EXPECT_TRUE(rgbNear(10, 20, {0, 0, 0}));
  EXPECT_TRUE(rgbNear(20, 45, {0, 0, 0}));
  EXPECT_TRUE(rgbNear(45, 45, {0, 0, 0}));
  // The scissor test must be switched off once the view has drawn, or it would clip everything
  // drawn later in the frame.
  EXPECT_FALSE(director()->getOpenGLView()->isScissorEnabled()) << "scissoring ends with the view";

  view->setClippingToBounds(false);
  frame();
  // Without clipping, the full-screen fill shows outside the view as well.
  EXPECT_TRUE(rgbNear(10, 20, {255, 0, 0}));
}

TEST_F(ScrollViewClipTest, NestedViewsClipToTheOverlapAndRestoreTheOuterClip) {
  // Outer view: x, y in 8..40. Inner view (green) at 24..56 inside it, then a blue sibling drawn
  // after the inner view that must still be clipped by the outer view. A third view (white) lies
  // outside the outer one and must not show at all.
  CCScrollView* outer = CCScrollView::create(CCExtent(32, 32));
  outer->setPosition(CCPoint(8, 8));
  outer->setContentSize(CCExtent(64, 64));
  CCScrollView* inner = redView(16, 16, 32, ccColor4B{0, 255, 0, 255});
  // With the outer container at the outer view's origin, as the comment above assumes, the inner
  // view sits at 24..56. This offset then puts its fill under the whole screen. Only the overlap
  // with the outer view, 24..40, may show green.
  inner->setContentOffset(CCPoint(-24, -24));
  CCLayerColor* after = CCLayerColor::create(ccColor4B{0, 0, 255, 255}, 64, 8);
  after->setPosition(CCPoint(0, 0));
  CCScrollView* apart = redView(48, 48, 12, ccColor4B{255, 255, 255, 255});
  apart->setPosition(CCPoint(44, 44));
  apart->setContentOffset(CCPoint(-44, -44));
  outer->addChild(inner, 0);
  // The z orders make the blue strip draw after the inner view. That checks that the inner view
  // puts back the outer view's clip instead of leaving its own or none.
  outer->addChild(after, 1);
  outer->addChild(apart, 2);
  showInScene(outer);
  frame();

  EXPECT_TRUE(rgbNear(30, 30, {0, 255, 0})) << "inside both";
  EXPECT_TRUE(rgbNear(45, 30, {0, 0, 0})) << "inside the inner view only";
  EXPECT_TRUE(rgbNear(20, 20, {0, 0, 0})) << "inside the outer view only";
  EXPECT_TRUE(rgbNear(20, 12, {0, 0, 255})) << "the sibling after the inner view is drawn";
  EXPECT_TRUE(rgbNear(50, 12, {0, 0, 0})) << "and still clipped by the outer view";
  EXPECT_TRUE(rgbNear(50, 50, {0, 0, 0})) << "a nested view outside its parent shows nothing";
  EXPECT_FALSE(director()->getOpenGLView()->isScissorEnabled());
}

}  // namespace
