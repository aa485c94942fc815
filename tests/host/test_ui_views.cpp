// The view tree: geometry, hit testing through overlapping, hidden and see-through views,
// buttons acting on release inside only, touches that no view takes, and scroll views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "host/host.h"
#include "host/ui/ScrollView.h"
#include "host/ui/View.h"
#include "host/ui/Window.h"

using namespace host;

namespace {

// Stands in for the GL view at the bottom of the tree: records the touches that reach it.
class TouchSink : public View {
 public:
  using View::View;
  // Names of the touch phases that reached this view, in order; the tests expect it empty whenever
  // another view handled the touch.
  std::vector<std::string> seen;
  void touchBegan(const Touch&) override { seen.push_back("began"); }
  void touchMoved(const Touch&) override { seen.push_back("moved"); }
  void touchEnded(const Touch&) override { seen.push_back("ended"); }
  void touchCancelled(const Touch&) override { seen.push_back("cancelled"); }
};

std::shared_ptr<View> makeView(const std::string& id, Rect frame) {
  auto v = std::make_shared<View>(frame);
  v->setAccessibilityIdentifier(id);
  return v;
}

// Gives "none" for a null view so a miss reads plainly in failure messages.
std::string idOf(const std::shared_ptr<View>& v) { return v ? v->accessibilityIdentifier() : "none"; }

struct WindowFixture : uitest::ClockFixture {
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 320, 480));
  // Covers the whole window and is added first, so any touch no other view takes falls to it.
  std::shared_ptr<TouchSink> ground = std::make_shared<TouchSink>(Rect(0, 0, 320, 480));
  WindowFixture() {
    ground->setAccessibilityIdentifier("ground");
    window->addSubview(ground);
  }
  // Both phases use touch id 1 at the same point; the view returned is the one hit by the began
  // phase.
  std::shared_ptr<View> tap(Point p) {
    auto target = window->sendTouch(TouchPhase::Began, 1, p);
    window->sendTouch(TouchPhase::Ended, 1, p);
    return target;
  }
};

}  // namespace

TEST(ViewGeometry, FrameCentreBoundsAndConversions) {
  auto top = std::make_shared<View>(Rect(0, 0, 320, 480));
  auto parent = std::make_shared<View>(Rect(10, 20, 200, 100));
  auto child = std::make_shared<View>(Rect(5, 5, 40, 20));
  top->addSubview(parent);
  parent->addSubview(child);
  // The centre is the frame origin plus half the size: (5 + 20, 5 + 10).
  EXPECT_EQ(child->center(), (Point{25, 15}));
  EXPECT_EQ(child->frame(), Rect(5, 5, 40, 20));
  // A null target converts to the root of the tree: the parent's origin (10, 20) plus the child's
  // (5, 5).
  EXPECT_EQ(child->convertPointToView(Point{0, 0}, nullptr), (Point{15, 25}));

  // A transform scales around the centre; the frame is its bounding box.
  child->setTransform(Transform::scale(2, 2));
  // Scaling 40x20 by two around the centre (25, 15) gives 80x40, whose top-left is (25 - 40, 15 -
  // 20).
  EXPECT_EQ(child->frame(), Rect(-15, -5, 80, 40));
  EXPECT_EQ(child->bounds(), Rect(0, 0, 40, 20));
  // (-5, 5) in the parent lies (-30, -10) from the centre; undoing the scale gives (-15, -5), and
  // adding half the bounds (20, 10) gives (5, 5).
  Point p = child->convertPointFromView(Point{-5, 5}, parent.get());
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, 5);

  // The bounds origin shifts the content (a scroll offset).
  child->setTransform(Transform::identity());
  parent->setBounds(Rect(0, 50, 200, 100));
  // Raising the parent's bounds origin to y 50 moves every child 50 points up in root coordinates.
  EXPECT_EQ(child->convertPointToView(Point{0, 0}, nullptr), (Point{15, 25 - 50}));
  EXPECT_EQ(child->convertRectToView(Rect(0, 0, 40, 20), top.get()), Rect(15, -25, 40, 20));
}

TEST(ViewTree, SubviewOrderTagsAndIdentifiers) {
  auto root = makeView("root", Rect(0, 0, 100, 100));
  auto a = makeView("a", Rect()), b = makeView("b", Rect()), c = makeView("c", Rect());
  a->setTag(7);
  c->setTag(7);
  root->addSubview(a);
  root->addSubview(b);
  b->addSubview(c);
  // a and c both carry tag 7, and a is reached before the search enters b, where c sits.
  EXPECT_EQ(root->viewWithTag(7), a);  // depth first, in subview order
  EXPECT_EQ(root->viewWithIdentifier("c"), c);
  EXPECT_EQ(root->viewWithIdentifier(""), nullptr);
  root->bringSubviewToFront(a);
  EXPECT_EQ(root->subviews().back(), a);
  root->sendSubviewToBack(a);
  EXPECT_EQ(root->subviews().front(), a);
  // Adding to another superview moves the view.
  a->addSubview(c);
  EXPECT_TRUE(b->subviews().empty());
  EXPECT_EQ(c->superview(), a.get());
  c->removeFromSuperview();
  EXPECT_EQ(c->superview(), nullptr);
  EXPECT_EQ(root->viewWithTag(99), nullptr);
  // A view cannot become its own descendant.
  a->addSubview(root);
  EXPECT_EQ(root->superview(), nullptr);
}

TEST(HitTesting, TopmostVisibleTouchTakingViewWins) {
  WindowFixture f;
  auto low = makeView("low", Rect(0, 0, 200, 200));
  auto high = makeView("high", Rect(100, 100, 200, 200));
  auto inner = makeView("inner", Rect(0, 0, 50, 50));  // at (100,100) in the window
  auto hidden = makeView("hidden", Rect(0, 0, 320, 480));
  auto glass = makeView("glass", Rect(0, 0, 320, 480));
  auto faded = makeView("faded", Rect(0, 300, 320, 100));
  auto scaled = makeView("scaled", Rect(250, 0, 20, 20));
  hidden->setHidden(true);
  glass->setUserInteractionEnabled(false);
  faded->setAlpha(0.005f);
  scaled->setTransform(Transform::scale(3, 3));  // covers 230..290 x -20..40
  high->addSubview(inner);
  // Later subviews lie above earlier ones, so hidden and glass are on top yet must be passed over
  // by hit testing.
  for (auto& v : {low, high, faded, scaled, hidden, glass}) f.ground->addSubview(v);

  // (10, 350) lies only under faded, whose alpha of 0.005 lets the touch through to the ground;
  // (250, 250) is inside high, which spans 100 to 300; (50, 150) is left of high.
  struct Case {
    Point at;
    std::string expected;
  } cases[] = {
      {{10, 10}, "low"},       {{150, 150}, "high"},   {{110, 110}, "inner"},  {{50, 150}, "low"},
      {{250, 250}, "high"},    {{10, 350}, "ground"},  {{285, 35}, "scaled"},  {{300, 450}, "ground"},
  };
  for (auto& c : cases) EXPECT_EQ(idOf(f.window->hitTest(c.at)), c.expected) << c.at.x << "," << c.at.y;

  // A view that takes no touches hides its subviews from hit testing too.
  high->setUserInteractionEnabled(false);
  // With high passed over, its subview inner is too, and the point falls to low beneath.
  EXPECT_EQ(idOf(f.window->hitTest(Point{110, 110})), "low");
}

TEST(Touches, OnlyTouchesNoViewTakesReachTheGround) {
  WindowFixture f;
  auto button = std::make_shared<Button>(Rect(0, 0, 100, 50));
  int pressed = 0;
  button->addAction(kControlEventTouchUpInside, [&](Control&) { ++pressed; });
  auto overlay = makeView("overlay", Rect(0, 0, 320, 480));
  overlay->setUserInteractionEnabled(false);
  f.ground->addSubview(button);
  // The overlay is added after the button, so it lies above it, but it takes no touches.
  f.ground->addSubview(overlay);

  EXPECT_EQ(f.tap(Point{10, 10}), button);  // through the see-through overlay onto the button
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(f.ground->seen.empty());
  f.tap(Point{200, 200});
  // No view but the ground lies at (200, 200), so the ground gets both phases.
  EXPECT_EQ(f.ground->seen, (std::vector<std::string>{"began", "ended"}));

  // A plain view that takes the touch but does not handle it passes it down its superviews.
  f.ground->seen.clear();
  auto panel = makeView("panel", Rect(150, 150, 100, 100));
  // Index 0 places the panel below the button and the overlay; hit testing still returns it.
  f.ground->insertSubview(panel, 0);
  EXPECT_EQ(f.tap(Point{200, 200}), panel);
  EXPECT_EQ(f.ground->seen, (std::vector<std::string>{"began", "ended"}));
}

// The button is 100x50, so (150, 10) is outside it and (20, 20) inside; only where the finger
// lifts decides between inside and outside.
TEST(Button, ActsOnReleaseInsideOnly) {
  struct Case {
    std::string name;
    std::vector<std::pair<TouchPhase, Point>> events;
    bool enabled;
    std::vector<std::string> expected;
  } cases[] = {
      {"tap", {{TouchPhase::Began, {10, 10}}, {TouchPhase::Ended, {12, 12}}}, true, {"down", "upInside"}},
      {"release outside",
       {{TouchPhase::Began, {10, 10}}, {TouchPhase::Moved, {150, 10}}, {TouchPhase::Ended, {150, 10}}},
       true,
       {"down", "upOutside"}},
      {"out and back in",
       {{TouchPhase::Began, {10, 10}}, {TouchPhase::Moved, {150, 10}}, {TouchPhase::Moved, {20, 20}},
        {TouchPhase::Ended, {20, 20}}},
       true,
       {"down", "upInside"}},
      {"cancelled", {{TouchPhase::Began, {10, 10}}, {TouchPhase::Cancelled, {10, 10}}}, true, {"down", "cancel"}},
      {"disabled", {{TouchPhase::Began, {10, 10}}, {TouchPhase::Ended, {10, 10}}}, false, {}},
  };
  for (auto& c : cases) {
    // A fresh fixture and button per case, so no highlight or recorded touch carries over.
    WindowFixture f;
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 50));
    button->setEnabled(c.enabled);
    std::vector<std::string> got;
    button->addAction(kControlEventTouchDown, [&](Control&) { got.push_back("down"); });
    button->addAction(kControlEventTouchUpInside, [&](Control&) { got.push_back("upInside"); });
    button->addAction(kControlEventTouchUpOutside, [&](Control&) { got.push_back("upOutside"); });
    button->addAction(kControlEventTouchCancel, [&](Control&) { got.push_back("cancel"); });
    f.ground->addSubview(button);
    for (auto& [phase, p] : c.events) {
      f.window->sendTouch(phase, 3, p);
      if (phase == TouchPhase::Moved) {
        // While the finger moves, the highlight follows whether it is inside the button.
        EXPECT_EQ(button->isHighlighted(), button->pointInside(p)) << c.name;
      }
    }
    EXPECT_EQ(got, c.expected) << c.name;
    // Every sequence ends with the highlight cleared, a cancel included.
    EXPECT_FALSE(button->isHighlighted()) << c.name;
    // Even the disabled button keeps its touches from reaching the ground.
    EXPECT_TRUE(f.ground->seen.empty()) << c.name;
  }
}

TEST(Button, ContentFollowsState) {
  auto button = std::make_shared<Button>(Rect(0, 0, 100, 40));
  button->setTitle("Go");
  // Only the selected state has its own title; the highlighted state sets just the title colour.
  button->setTitle("Gone", kControlStateSelected);
  button->setTitleColor(Color::green(), kControlStateHighlighted);
  EXPECT_EQ(button->currentTitle(), "Go");
  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "Gone");
  button->setHighlighted(true);  // selected + highlighted falls back to selected
  EXPECT_EQ(button->currentTitle(), "Gone");
  button->setSelected(false);
  // Highlighted alone has no title of its own, so the normal "Go" shows, while the colour set for
  // highlighted applies.
  EXPECT_EQ(button->titleLabel()->text(), "Go");
  EXPECT_EQ(button->titleLabel()->textColor(), Color::green());
  // The title label and image take no touches, so a tap on them hits the button itself.
  EXPECT_FALSE(button->titleLabel()->isUserInteractionEnabled());
  EXPECT_FALSE(button->imageView()->isUserInteractionEnabled());
}

TEST(ScrollView, AnimatedOffsetMovesOverItsDuration) {
  uitest::ClockFixture f;
  auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
  scroll->setContentSize(Size{100, 1000});
  scroll->setContentOffset(Point{0, 300}, true);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 300}));  // the model moves at once
  // The drawn bounds have not moved yet; the animation advances only as the clock ticks.
  EXPECT_EQ(scroll->presentationBounds().origin.y, 0);
  f.tick(ScrollView::kScrollDuration / 2);
  EXPECT_NEAR(scroll->presentationBounds().origin.y, 150, 1);  // ease in-out: halfway at half time
  f.tick(ScrollView::kScrollDuration / 2);
  EXPECT_EQ(scroll->presentationBounds().origin.y, 300);

  // An animation block with its own duration moves the offset over that duration.
  View::animate(1.3, [&] { scroll->setContentOffset(Point{0, 550}); });
  f.tick(0.65);
  // Halfway through 1.3 seconds, the ease is halfway from 300 to 550: 425.
  EXPECT_NEAR(scroll->presentationBounds().origin.y, 425, 1);
  f.tick(0.65);
  EXPECT_EQ(scroll->presentationBounds().origin.y, 550);
}

TEST(ScrollView, DragsClampsPagesAndCancelsButtonTouches) {
  WindowFixture f;
  auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 100, 200));
  scroll->setContentSize(Size{100, 600});
  auto button = std::make_shared<Button>(Rect(0, 0, 100, 50));
  int pressed = 0, cancelled = 0;
  button->addAction(kControlEventTouchUpInside, [&](Control&) { ++pressed; });
  button->addAction(kControlEventTouchCancel, [&](Control&) { ++cancelled; });
  scroll->addSubview(button);
  f.ground->addSubview(scroll);

  // A plain tap on the button at offset 0 presses it.
  f.tap(Point{50, 20});
  EXPECT_EQ(pressed, 1);

  // A drag that starts on the button scrolls the content and cancels the button's touch.
  f.window->sendTouch(TouchPhase::Began, 1, Point{50, 40});
  f.window->sendTouch(TouchPhase::Moved, 1, Point{50, 30});
  f.window->sendTouch(TouchPhase::Moved, 1, Point{50, -80});
  // The offset follows the finger's whole travel from where it went down: 40 - (-80) = 120.
  EXPECT_EQ(scroll->contentOffset().y, 120);
  f.window->sendTouch(TouchPhase::Ended, 1, Point{50, -80});
  // The press was not counted; the drag ended the button's touch as a cancel.
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(f.ground->seen.empty());

  // Clamped at the end of the content.
  f.window->sendTouch(TouchPhase::Began, 2, Point{50, 190});
  f.window->sendTouch(TouchPhase::Moved, 2, Point{50, -500});
  f.window->sendTouch(TouchPhase::Ended, 2, Point{50, -500});
  // The drag would reach 190 + 500 = 690, but the offset stops at the content height less the view
  // height: 600 - 200 = 400.
  EXPECT_EQ(scroll->contentOffset().y, 400);

  // Paging snaps to the nearest page when the finger lifts.
  scroll->setPagingEnabled(true);
  scroll->setContentOffset(Point{0, 0});
  f.window->sendTouch(TouchPhase::Began, 4, Point{50, 190});
  f.window->sendTouch(TouchPhase::Moved, 4, Point{50, 60});
  f.window->sendTouch(TouchPhase::Ended, 4, Point{50, 60});
  // The drag leaves the offset at 130; with pages of the view's height, 200, the nearest page is
  // at 200.
  EXPECT_EQ(scroll->contentOffset().y, 200);
}
