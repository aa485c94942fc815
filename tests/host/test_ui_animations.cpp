// Animations and gesture recognizers on the host clock: values over time, final values,
// completions, repeats, basic (model-free) animations, and swipes and taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "host/host.h"

using namespace host;

TEST(Animation, BlockMovesDrawnValuesAndCompletesAfterItsTime) {
  uitest::ClockFixture f;
  auto view = std::make_shared<View>(Rect(0, 0, 100, 100));
  view->setAlpha(0);
  std::vector<bool> completions;
  // The call takes a 0.5 s run after a 0.2 s delay, shown by the ticks that follow: after 0.1 s
  // nothing has moved, and 0.1 + 0.35 = 0.45 s is 0.25 s into the run.
  View::animate(0.5, 0.2, kAnimationCurveLinear, [&] {
    view->setAlpha(1);
    view->setCenter(Point{150, 50});
    view->setTransform(Transform::scale(2, 2));
  }, [&](bool finished) { completions.push_back(finished); });

  // The model holds the end values at once; what is drawn waits out the delay.
  EXPECT_EQ(view->alpha(), 1);
  EXPECT_EQ(view->center(), (Point{150, 50}));
  f.tick(0.1);
  EXPECT_EQ(view->presentationAlpha(), 0);
  // Halfway through a linear run every property sits halfway: alpha 0 to 1 gives 0.5, centre x 50
  // to 150 gives 100, and scale 1 to 2 gives a = 1.5.
  f.tick(0.35);  // 0.25 s into a linear 0.5 s run
  EXPECT_NEAR(view->presentationAlpha(), 0.5, 1e-3);
  EXPECT_NEAR(view->presentationCenter().x, 100, 1e-2);
  EXPECT_NEAR(view->presentationTransform().a, 1.5, 1e-3);
  EXPECT_TRUE(completions.empty());
  // The clock now reads 0.7 s, which is 0.2 s of delay plus 0.5 s of run, so the run ends on this
  // pass. The completion gets true, the drawn values equal the model, and the view keeps no
  // animation.
  f.tick(0.25);
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_EQ(view->presentationAlpha(), 1);
  EXPECT_EQ(view->presentationCenter(), (Point{150, 50}));
  EXPECT_EQ(view->animationCount(), 0u);
}

// Each expected value is the drawn alpha a quarter of the way through a 1 s run, with a tolerance
// of 0.01. Ease-out runs ahead of linear (0.37 > 0.25), while ease-in and ease-in-out lag behind
// it.
TEST(Animation, CurvesShapeTheProgress) {
  struct Case {
    unsigned option;
    float atQuarter;
  } cases[] = {{kAnimationCurveLinear, 0.25f}, {kAnimationCurveEaseOut, 0.37f}, {kAnimationCurveEaseIn, 0.093f},
               {kAnimationCurveEaseInOut, 0.129f}};
  for (auto& c : cases) {
    // Each case gets a fresh fixture, so no clock time or running animation carries over from the
    // previous case.
    uitest::ClockFixture f;
    auto view = std::make_shared<View>();
    view->setAlpha(0);
    View::animate(1, 0, c.option, [&] { view->setAlpha(1); });
    f.tick(0.25);
    EXPECT_NEAR(view->presentationAlpha(), c.atQuarter, 0.01) << c.option;
  }
}

// Each leg takes 1 s, going forward to ty 3 and then back to 0. At 0.5 s it is halfway out (1.5),
// at 1.5 s halfway back (1.5), and at 2 s at the start (0).
TEST(Animation, RepeatingAutoreverseRunsUntilRemoved) {
  uitest::ClockFixture f;
  auto tip = std::make_shared<View>(Rect(0, 0, 10, 10));
  bool completed = false;
  View::animate(1.0, 0, kAnimationRepeat | kAnimationAutoreverse | kAnimationCurveLinear,
                [&] { tip->setTransform(Transform::translation(0, 3)); }, [&](bool) { completed = true; });
  f.tick(0.5);
  EXPECT_NEAR(tip->presentationTransform().ty, 1.5, 1e-3);
  f.tick(1.0);  // 1.5 s: halfway back
  EXPECT_NEAR(tip->presentationTransform().ty, 1.5, 1e-3);
  f.tick(0.5);  // 2 s: back at the start
  EXPECT_NEAR(tip->presentationTransform().ty, 0, 1e-3);
  // A repeating animation never ends by itself, however long the clock runs, so its completion
  // stays unsent.
  f.tick(100);
  EXPECT_FALSE(completed);
  tip->removeAllAnimations();
  // Removal does not call the completion at once; the next clock pass does. After that the drawn
  // transform snaps to the model's ty of 3.
  f.tick(0);
  EXPECT_TRUE(completed);
  EXPECT_EQ(tip->presentationTransform().ty, 3);
}

TEST(Animation, DirectChangeEndsTheBlockAnimationUnfinished) {
  uitest::ClockFixture f;
  auto view = std::make_shared<View>();
  std::vector<bool> completions;
  // This overload takes only a duration. The block sets the model to 0 at once, and the drawn
  // value starts moving toward it.
  View::animate(1, [&] { view->setAlpha(0); }, [&](bool finished) { completions.push_back(finished); });
  f.tick(0.5);
  // Setting the property outside an animation block replaces the running animation. The drawn
  // value jumps straight to the new model value.
  view->setAlpha(0.7f);
  EXPECT_EQ(view->presentationAlpha(), 0.7f);
  f.tick(0);
  EXPECT_EQ(completions, std::vector<bool>{false});
  f.tick(1);
  EXPECT_EQ(completions.size(), 1u);
}

TEST(Animation, ZeroDurationCompletesOnTheNextPass) {
  uitest::ClockFixture f;
  auto view = std::make_shared<View>();
  int done = 0;
  // Adding the bool counts only completions that report true.
  View::animate(0, [&] { view->setAlpha(0.25f); }, [&](bool finished) { done += finished; });
  // A run of zero duration shows its end value at once. Even so, the completion waits for the next
  // clock pass.
  EXPECT_EQ(view->presentationAlpha(), 0.25f);
  EXPECT_EQ(done, 0);
  f.tick(0);
  EXPECT_EQ(done, 1);
}

TEST(Animation, BasicAnimationLeavesTheModelAndSnapsBack) {
  uitest::ClockFixture f;
  auto view = std::make_shared<View>(Rect(0, 0, 100, 100));  // centre (50, 50)
  BasicAnimation shake;
  shake.property = AnimatedProperty::Center;
  shake.from = animatedValue(Point{44, 50});
  shake.to = animatedValue(Point{56, 50});
  // One leg lasts 0.07 s. With autoreverse each repeat is a 0.14 s round trip, so three repeats
  // end at 0.42 s.
  shake.duration = 0.07;
  shake.repeatCount = 3;
  shake.autoreverses = true;
  // The key names the animation for hasAnimation and removal. The view's model centre is left
  // alone throughout.
  view->addAnimation("position", shake);
  EXPECT_TRUE(view->hasAnimation("position"));
  // At 0.035 s the centre is halfway along 44 to 56, which is 50. At 0.07 s it reaches 56, the far
  // end of the first leg.
  f.tick(0.035);
  EXPECT_NEAR(view->presentationCenter().x, 50, 1e-3);
  EXPECT_EQ(view->center(), (Point{50, 50}));
  f.tick(0.035);
  EXPECT_NEAR(view->presentationCenter().x, 56, 1e-3);
  f.tick(0.35);  // 0.42 s: three back-and-forth runs are over
  EXPECT_FALSE(view->hasAnimation("position"));
  // Once the last repeat is over, the animation is removed and the drawn centre returns to the
  // model's (50, 50) rather than staying at 44.
  EXPECT_EQ(view->presentationCenter(), (Point{50, 50}));
}

namespace {

// The root view fills the whole window, so every touch sent to the window lands on root or its
// subviews.
struct GestureFixture : uitest::ClockFixture {
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 320, 480));
  std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 480));
  GestureFixture() { window->addSubview(root); }
  // One finger from a to b in steps of 10 points, each step dt seconds later.
  void drag(int id, Point a, Point b, double dt = 0.01) {
    window->sendTouch(TouchPhase::Began, id, a);
    int steps = 10;
    for (int i = 1; i <= steps; ++i) {
      // The clock moves before each move, so a whole drag takes 10 × dt. With dt 0.01 that is 0.1
      // s; with 0.1 it is 1 s, which is the "too slow" case. The Ended touch comes with no further
      // time.
      clock.advance(dt);
      window->sendTouch(TouchPhase::Moved, id, Point{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
    }
    window->sendTouch(TouchPhase::Ended, id, b);
  }
};

}  // namespace

// Failing cases: "too short" covers 40 points; "too slow" covers 60 points in 1 s; "needs two
// fingers" is still dragged with one finger.
TEST(Gestures, SwipesByDirectionTouchesAndTime) {
  struct Case {
    std::string name;
    int direction, touches;
    bool enabled;
    Point from, to;
    double stepTime;
    bool recognised;
  } cases[] = {
      {"left", kSwipeLeft, 1, true, {200, 200}, {100, 200}, 0.01, true},
      {"wrong way", kSwipeLeft, 1, true, {100, 200}, {200, 200}, 0.01, false},
      {"down", kSwipeDown, 1, true, {100, 100}, {110, 250}, 0.01, true},
      {"too short", kSwipeUp, 1, true, {100, 300}, {100, 260}, 0.01, false},
      {"too slow", kSwipeRight, 1, true, {0, 100}, {60, 100}, 0.1, false},
      {"disabled", kSwipeRight, 1, false, {0, 100}, {200, 100}, 0.01, false},
      {"needs two fingers", kSwipeRight, 2, true, {0, 100}, {200, 100}, 0.01, false},
  };
  for (auto& c : cases) {
    // Each case builds its own window and recognizer, so a swipe from an earlier case cannot count
    // toward the next.
    GestureFixture f;
    auto swipe = std::make_shared<SwipeGestureRecognizer>();
    swipe->setDirection(c.direction);
    swipe->setNumberOfTouchesRequired(c.touches);
    swipe->setEnabled(c.enabled);
    int seen = 0;
    // The action also checks that the recognizer reports the configured direction and the number
    // of fingers it required.
    swipe->addAction([&](GestureRecognizer& r) {
      ++seen;
      EXPECT_EQ(static_cast<SwipeGestureRecognizer&>(r).direction(), c.direction);
      EXPECT_EQ(r.numberOfTouches(), c.touches);
    });
    f.root->addGestureRecognizer(swipe);
    f.drag(1, c.from, c.to, c.stepTime);
    EXPECT_EQ(seen, c.recognised ? 1 : 0) << c.name;
  }
}

TEST(Gestures, TwoFingerSwipeAndTapCancellingTheViewsTouches) {
  GestureFixture f;
  auto swipe = std::make_shared<SwipeGestureRecognizer>();
  swipe->setDirection(kSwipeUp);
  swipe->setNumberOfTouchesRequired(2);
  int swipes = 0;
  swipe->addAction([&](GestureRecognizer&) { ++swipes; });
  f.root->addGestureRecognizer(swipe);
  // Both fingers go down 50 points apart and move 100 points up together 0.1 s later. They lift
  // without more time passing.
  f.window->sendTouch(TouchPhase::Began, 1, Point{100, 300});
  f.window->sendTouch(TouchPhase::Began, 2, Point{150, 300});
  f.clock.advance(0.1);
  f.window->sendTouch(TouchPhase::Moved, 1, Point{100, 200});
  f.window->sendTouch(TouchPhase::Moved, 2, Point{150, 200});
  f.window->sendTouch(TouchPhase::Ended, 1, Point{100, 200});
  f.window->sendTouch(TouchPhase::Ended, 2, Point{150, 200});
  EXPECT_EQ(swipes, 1);

  // A recognised tap on a button's superview cancels the button's touch.
  auto button = std::make_shared<Button>(Rect(0, 0, 50, 50));
  std::vector<std::string> events;
  button->addAction(kControlEventTouchUpInside, [&](Control&) { events.push_back("up"); });
  button->addAction(kControlEventTouchCancel, [&](Control&) { events.push_back("cancel"); });
  auto panel = std::make_shared<View>(Rect(0, 0, 100, 100));
  panel->addSubview(button);
  f.root->addSubview(panel);
  auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { events.push_back("tap"); });
  panel->addGestureRecognizer(tap);
  // The touch at (10, 10) hits the button, which lies inside the panel. The panel's tap recognizer
  // fires first, and then the button gets a cancel instead of touch-up-inside.
  f.window->sendTouch(TouchPhase::Began, 3, Point{10, 10});
  f.window->sendTouch(TouchPhase::Ended, 3, Point{12, 12});
  EXPECT_EQ(events, (std::vector<std::string>{"tap", "cancel"}));
  // A finger that wanders is no tap.
  events.clear();
  // The finger moves 50 points and ends at (60, 10), outside the 50-point button. The panel sees
  // no tap and the button reports nothing at all.
  f.drag(4, Point{10, 10}, Point{60, 10});
  EXPECT_EQ(events, std::vector<std::string>{});
}
