// The parental gate: presented by the service manager over the root, its keypad and year check at
// a fixed date, the shake, the one pass it posts for the app, the overlay it lays over the
// presenter, and the pass action of a framework screen that asked for it.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "framework/FrameworkNotifications.h"
#include "framework/NonResizingView.h"

namespace {

using Gate = ParentalGateViewController;

// Screen fixture that adds two helpers: one shows the app's gate, the other reads its four digit
// fields.
class GateTest : public ScreenTest {
 protected:
  // Shows the gate as the app does and waits for its presentation to finish.
  std::shared_ptr<Gate> showGate() {
    host::sendMessage(manager(), "showParentalGate");
    // 0.3 s covers the presentation animation, so the presented gate can then be looked up on the
    // root.
    tick(0.3);
    return presentedBy<Gate>(root);
  }
  // Reads the four digit labels left to right. An empty label reads "_" and a missing one "?", so
  // "1___" means only the first digit is set.
  std::string fields() {
    std::string out;
    for (const char* id : {"numberOne", "numberTwo", "numberThree", "numberFour"}) {
      auto label = std::dynamic_pointer_cast<host::Label>(find(id));
      out += label ? (label->text().empty() ? "_" : label->text()) : "?";
    }
    return out;
  }
};

class TabletGateTest : public GateTest {
 protected:
  // Set in the constructor because gtest constructs the fixture before calling SetUp, so the flag
  // is already in place when SetUp runs.
  TabletGateTest() { tablet = true; }
};

}  // namespace

TEST_F(GateTest, ShowParentalGatePresentsOverTheRootAndDimsTheRootView) {
  auto gate = showGate();
  ASSERT_TRUE(gate);
  // Over-full-screen presentation keeps the root's view in the window, which the next line checks.
  EXPECT_EQ(gate->modalPresentationStyle(), host::ModalPresentationStyle::OverFullScreen);
  EXPECT_TRUE(root->view()->window()) << "the presenter stays visible underneath";
  // One shared dim overlay sits on the presenter's view. It ignores touches, covers the whole
  // window and stays at 0.45 alpha.
  auto overlay = DimOverlay::gateAndAdvertSlot();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->superview(), root->view().get());
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_FALSE(overlay->isUserInteractionEnabled());
  EXPECT_FLOAT_EQ(overlay->alpha(), 0.45f);
  EXPECT_EQ(overlay->frame(), window->bounds());
  // On a phone the gate view is not scaled; compare the tablet test below.
  EXPECT_TRUE(gate->view()->transform().isIdentity());
  EXPECT_EQ(fields(), "____");
  // A gate shown by the manager has no dark-layer target controller.
  EXPECT_TRUE(gate->darkLayerTargetController.expired());
}

TEST_F(GateTest, WithoutARootNothingIsShownAndOneLineSaysWhy) {
  // Two cases: a window without a root controller, and no window at all.
  for (bool withWindow : {true, false}) {
    SCOPED_TRACE(withWindow);
    if (withWindow)
      makeWindow(false);
    else
      window.reset();
    std::vector<std::string> lines;
    {
      testsupport::LogCapture log;
      host::sendMessage(manager(), "showParentalGate");
      host::sendMessage(manager(), "showBundleStore");
      lines = log.lines();
    }
    // Each of the two requests must log exactly one line that starts with the manager's prefix.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("TuckboxManager: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("TuckboxManager: ", 0), 0u) << lines[1];
    settle();
    if (withWindow) {
      // Only checked when a window exists: nothing may have been added to it.
      EXPECT_EQ(window->subviews().size(), 0u) << "nothing presented";
    }
  }
  // Puts back a window with a root, the state the other tests start from.
  makeWindow(true);
}

TEST_F(GateTest, TheYearIsCheckedAgainstThisGregorianYear) {
  EXPECT_EQ(Gate::currentYear(), 2026);
  struct Case {
    const char* year;
    bool passes;
  } cases[] = {{"2012", true},  {"1915", true},  {"2013", false},
               {"2030", false}, {"1914", false}, {"0000", false}};
  // Birth years from 111 down to 14 years before the pinned year pass. So 2012 and 1915 are the
  // edges, 2013 and 1914 fall just outside, and 0000 and 2030 fail too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    PostCounter passes(ParentalGatePassedNotification());
    auto gate = showGate();
    ASSERT_TRUE(gate);
    type(c.year);
    if (c.passes) {
      // A passing year starts no shake. The pass is posted 0.3 s later, and the gate is then being
      // dismissed.
      EXPECT_FALSE(gate->view()->hasAnimation("position"));
      tick(0.3);
      EXPECT_EQ(passes.count, 1);
      EXPECT_TRUE(gate->isBeingDismissed());
    } else {
      // A failing year shakes the view and blocks input, while the typed digits stay visible at
      // first.
      EXPECT_TRUE(gate->view()->hasAnimation("position"));
      EXPECT_FALSE(gate->view()->isUserInteractionEnabled());
      EXPECT_EQ(fields(), std::string(c.year));
      // After 0.08 s the fields are cleared and touches are accepted again, although the shake is
      // still running.
      tick(0.08);
      EXPECT_EQ(fields(), "____") << "empty 0.08 s later, while the shake runs on";
      EXPECT_TRUE(gate->view()->hasAnimation("position"));
      EXPECT_TRUE(gate->view()->isUserInteractionEnabled());
      tick(0.5);
      EXPECT_EQ(passes.count, 0);
      // A failed gate stays open, so the test closes it by hand.
      press("dismissButton");
    }
    // Every row must end with the gate gone, so the next show presents over a bare root.
    settle();
    EXPECT_FALSE(root->presentedViewController());
  }
}

TEST_F(GateTest, TheShakeMovesTheViewSixPointsEachWay) {
  auto gate = showGate();
  ASSERT_TRUE(gate);
  host::Point centre = gate->view()->center();
  type("2020");
  // Linear from 6 left to 6 right in 0.07 s, then back, three times.
  tick(0.035);
  // At 0.035 s the first leg, from 6 left to 6 right, is half done, so the view is back at its
  // centre.
  EXPECT_NEAR(gate->view()->presentationCenter().x, centre.x, 0.01);
  tick(0.035);
  EXPECT_NEAR(gate->view()->presentationCenter().x, centre.x + 6, 0.01);
  // Six legs of 0.07 s take 0.42 s. At 0.001 s before the end the animation still runs; 0.001 s
  // after, it is removed and the view rests where it started.
  tick(0.07 * 5 - 0.001);
  EXPECT_TRUE(gate->view()->hasAnimation("position"));
  tick(0.002);
  EXPECT_FALSE(gate->view()->hasAnimation("position"));
  EXPECT_EQ(gate->view()->presentationCenter(), centre);
}

TEST_F(GateTest, APassPostsOnceAThirdOfASecondAfterTheFourthDigit) {
  PostCounter passes(ParentalGatePassedNotification());
  auto gate = showGate();
  testsupport::LogCapture log;
  // The last digit is pressed separately so the log shows that key's own line.
  type("201");
  press("key2");
  EXPECT_TRUE(log.contains("numberPressed - 2\n"));
  EXPECT_TRUE(log.contains("Birthday is  2012\n"));
  EXPECT_TRUE(log.contains("user is old enough\n"));
  // A delete and a retype inside the 0.3 s change nothing: the screen is already closing.
  tick(0.1);
  press("keyDelete");
  press("key2");
  EXPECT_EQ(fields(), "2012");
  // 0.1 + 0.19 = 0.29 s still gives no pass. The next 0.01 s reaches 0.3 s and posts it.
  tick(0.19);
  EXPECT_EQ(passes.count, 0);
  EXPECT_FALSE(gate->isBeingDismissed());
  tick(0.01);
  EXPECT_EQ(passes.count, 1);
  EXPECT_TRUE(gate->isBeingDismissed());
  EXPECT_TRUE(log.contains("dismissButtonPressed\n"));
  settle();
  // Settling to the end must not post a second pass.
  EXPECT_EQ(passes.count, 1);
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_TRUE(DimOverlay::gateAndAdvertSlot()->isHidden());
  auto events = eventNames();
  // Every key press counts as a numberPressed event, including the delete and the retyped 2: 4 + 2
  // = 6.
  EXPECT_EQ(std::count(events.begin(), events.end(), "numberPressed"), 6);
}

TEST_F(GateTest, KeysFillAndDeleteInFieldOrder) {
  auto gate = showGate();
  press("keyDelete");
  EXPECT_EQ(fields(), "____");
  press("key1");
  press("key9");
  press("keyDelete");
  // After 1 and 9, delete clears the last filled field and leaves "1___".
  EXPECT_EQ(fields(), "1___");
  press("key0");
  EXPECT_EQ(fields(), "10__");
  // Digit keys carry their digit as the tag; delete carries -99.
  EXPECT_EQ(find("key0")->tag(), 0);
  EXPECT_EQ(find("keyDelete")->tag(), -99);
  // A key pressed through the runtime with the key as argument, as the layout sends it.
  host::sendMessage(host::Value(gate), "numberPressed:", {host::Value(find("key7"))});
  EXPECT_EQ(fields(), "107_");
}

TEST_F(GateTest, DismissClosesWithoutAPass) {
  PostCounter passes(ParentalGatePassedNotification());
  auto gate = showGate();
  bool acted = false;
  // A pass action set on the manager's gate must not run when the gate is closed with its X.
  gate->setPassAction([&] { acted = true; });
  type("20");
  press("dismissButton");
  settle();
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_EQ(passes.count, 0);
  EXPECT_FALSE(acted);
}

TEST_F(GateTest, TheAppsGateNamesItselfInItsPassAndItsCancellation) {
  PostCounter passes(ParentalGatePassedNotification());
  PostCounter cancels(ParentalGateCancelledNotification());
  // "showParentalGate" answers the gate it shows: the object of its posts.
  host::Value answer = host::sendMessage(manager(), "showParentalGate");
  tick(0.3);
  auto gate = presentedBy<Gate>(root);
  ASSERT_TRUE(gate);
  // The returned value wraps the same gate that later appears as the object of the posts.
  EXPECT_EQ(answer.object(), gate);
  type("1990");
  tick(0.3);
  EXPECT_EQ(passes.count, 1);
  EXPECT_EQ(passes.lastObject.object(), gate);
  settle();
  EXPECT_EQ(cancels.count, 0) << "a passed gate was not cancelled";

  // Closed with its X: one cancellation from that gate, and no pass.
  gate = showGate();
  type("20");
  press("dismissButton");
  settle();
  EXPECT_EQ(cancels.count, 1);
  EXPECT_EQ(cancels.lastObject.object(), gate);
  EXPECT_EQ(passes.count, 1);
}

TEST_F(GateTest, ClosingInsideThePassDelayWithdrawsThePass) {
  // The app's gate: accepted, then closed before its pass went out.
  {
    PostCounter passes(ParentalGatePassedNotification());
    PostCounter cancels(ParentalGateCancelledNotification());
    auto gate = showGate();
    type("1990");
    tick(0.1);
    press("dismissButton");
    settle();
    // The pass was due at 0.3 s; closing at 0.1 s withdraws it, and a cancellation is reported
    // instead.
    EXPECT_EQ(passes.count, 0) << "no pass from a gate the child closed";
    EXPECT_EQ(cancels.count, 1);
    EXPECT_FALSE(root->presentedViewController());
  }
  // A framework screen's gate, the same way: its action is dropped and the app hears nothing.
  auto asker = std::make_shared<host::ViewController>();
  root->present(asker, false);
  settle();
  PostCounter passes(ParentalGatePassedNotification());
  PostCounter cancels(ParentalGateCancelledNotification());
  int acted = 0;
  // showOver presents a gate over the given controller and returns it. The action is what a pass
  // would run.
  ASSERT_TRUE(Gate::showOver(asker, [&] { ++acted; }));
  tick(0.3);
  type("1990");
  tick(0.1);
  press("dismissButton");
  settle();
  EXPECT_EQ(acted, 0);
  EXPECT_EQ(passes.count, 0);
  EXPECT_EQ(cancels.count, 0) << "only a gate the app asked for reports to the app";
  EXPECT_FALSE(asker->presentedViewController());
}

TEST_F(GateTest, ThePassActionRunsOnceAfterTheGateHasClosed) {
  auto asker = std::make_shared<host::ViewController>();
  root->present(asker, false);
  settle();
  PostCounter appPasses(ParentalGatePassedNotification());
  int acted = 0;
  bool closedWhenActing = false;
  std::shared_ptr<Gate> gate = Gate::showOver(asker, [&] {
    ++acted;
    // Recorded when the action runs, to prove the gate had already left the asker by then.
    closedWhenActing = !asker->presentedViewController();
  });
  ASSERT_TRUE(gate);
  tick(0.3);
  // The overlay moves to whichever controller the gate is shown over.
  EXPECT_EQ(DimOverlay::gateAndAdvertSlot()->superview(), asker->view().get())
      << "the asker's view is dimmed";
  EXPECT_EQ(gate->modalPresentationStyle(), host::ModalPresentationStyle::OverFullScreen);
  type("1990");
  tick(0.3);
  // 0.3 s after the year is typed the gate is closing, but the action has not run yet; it runs
  // once settle finishes the dismissal.
  EXPECT_EQ(acted, 0) << "not while the gate closes";
  settle();
  EXPECT_EQ(acted, 1);
  EXPECT_TRUE(closedWhenActing);
  // A framework screen's pass is not posted as the app's pass notification.
  EXPECT_EQ(appPasses.count, 0) << "the app's gate requests do not hear another asker's pass";
  // A stray pass posted by anyone does nothing more.
  host::NotificationCenter::defaultCenter().post(ParentalGatePassedNotification());
  settle();
  EXPECT_EQ(acted, 1);
}

TEST_F(GateTest, ConsentActionsRecordConsentAndOpenNoPages) {
  PostCounter accepted(GDPRAcceptedNotification());
  auto gate = showGate();
  host::sendMessage(host::Value(gate), "privacyButtonPressed");
  host::sendMessage(host::Value(gate), "termsButtonPressed");
  // The privacy and terms buttons only record analytics events and open no URL.
  EXPECT_TRUE(openedURLs().empty());
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"GDPRprivacyButtonPressed", "GDPRtermsButtonPressed"}));
  host::sendMessage(host::Value(gate), "acceptButtonPressed");
  // Accept writes the consent flag at once. The notification only arrives after settle, together
  // with the gate's dismissal.
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("kGDPRAccepted"));
  EXPECT_EQ(accepted.count, 0);
  settle();
  EXPECT_EQ(accepted.count, 1);
  EXPECT_FALSE(root->presentedViewController());
}

TEST_F(TabletGateTest, OnATabletTheGateIsDrawnLarger) {
  auto gate = showGate();
  ASSERT_TRUE(gate);
  // On a tablet the gate view is scaled by 1.3.
  EXPECT_EQ(gate->view()->transform(), host::Transform::scale(1.3f, 1.3f));
  EXPECT_EQ(host::sendMessage(host::Value(gate), "isIpad"), host::Value(true));
  EXPECT_EQ(host::sendMessage(manager(), "isIpad"), host::Value(true));
  // The card keeps its place around the screen's centre.
  auto card = find("gateCard");
  // The card centre, taken in window coordinates, stays at the window's centre despite the scale.
  host::Point centre =
      card->convertPointToView(host::Point{card->bounds().midX(), card->bounds().midY()}, nullptr);
  EXPECT_NEAR(centre.x, window->bounds().midX(), 0.01);
  EXPECT_NEAR(centre.y, window->bounds().midY(), 0.01);
}

TEST_F(GateTest, TheOverlayFadesInAndOut) {
  host::sendMessage(manager(), "showParentalGate");
  auto overlay = DimOverlay::gateAndAdvertSlot();
  // Alpha starts at 0, rises past 0.1 by 0.1 s and reaches 0.45 by 0.2 s. After dismissal it
  // fades, and the overlay is hidden only when the fade ends about 0.1 s later.
  EXPECT_FLOAT_EQ(overlay->presentationAlpha(), 0);
  tick(0.1);
  EXPECT_GT(overlay->presentationAlpha(), 0.1f);
  tick(0.1);
  EXPECT_FLOAT_EQ(overlay->presentationAlpha(), 0.45f);
  tick(0.1);
  press("dismissButton");
  tick(0.05);
  EXPECT_LT(overlay->presentationAlpha(), 0.45f);
  EXPECT_FALSE(overlay->isHidden());
  tick(0.05);
  EXPECT_TRUE(overlay->isHidden());
}

TEST(NonResizingView, TheLockFlagStartsOffAndTheTransformPassesThrough) {
  NonResizingView view(host::Rect(0, 0, 10, 10));
  EXPECT_FALSE(view.isTransformLocked);
  view.isTransformLocked = true;
  // The lock flag does not stop setTransform here; the scale is applied anyway.
  view.setTransform(host::Transform::scale(2, 2));
  EXPECT_EQ(view.transform(), host::Transform::scale(2, 2));
}

TEST_F(TabletGateTest, FingersOnTheEnlargedKeypadTypeAndAreHeldOffDuringTheShake) {
  PostCounter passes(ParentalGatePassedNotification());
  auto gate = showGate();
  ASSERT_TRUE(gate);
  // Sends real touches at each key's centre in window coordinates, so the hit test passes through
  // the scaled transform.
  auto tap = [&](const std::string& key) {
    auto view = find(key);
    host::Point p =
        view->convertPointToView(host::Point{view->bounds().midX(), view->bounds().midY()}, nullptr);
    window->sendTouch(host::TouchPhase::Began, 1, p);
    window->sendTouch(host::TouchPhase::Ended, 1, p);
  };
  // 2030 is a future year, so it fails and starts the shake.
  for (const char* key : {"key2", "key0", "key3", "key0"}) tap(key);
  EXPECT_EQ(fields(), "2030");
  tap("key1");  // the screen takes no touches while it shakes
  EXPECT_EQ(fields(), "2030");
  tick(0.08);
  // Input reopens after 0.08 s. Then 1, 9, 7, delete, 8, 0 gives "1980", a passing year, and its
  // pass is posted 0.3 s later.
  for (const char* key : {"key1", "key9", "key7", "keyDelete", "key8", "key0"}) tap(key);
  EXPECT_EQ(fields(), "1980");
  tick(0.3);
  EXPECT_EQ(passes.count, 1);
}
