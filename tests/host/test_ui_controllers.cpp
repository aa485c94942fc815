// View controllers: lazy loading, presenting and dismissing with their calls in order and their
// time on the clock, refused presentations, children, navigation and the storyboard registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "UiTestSupport.h"
#include "host/host.h"

using namespace host;

namespace {

// Shared log that every Screen's lifecycle overrides append to as "name.event". Tests compare it
// to check the exact order of calls.
std::vector<std::string> journal;

class Screen : public ViewController {
 public:
  explicit Screen(std::string name) : name_(std::move(name)) {}
  // This class name appears in the log messages, as in "refused to present Screen" below.
  std::string runtimeClassName() const override { return "Screen"; }
  void viewDidLoad() override { journal.push_back(name_ + ".didLoad"); }
  void viewWillAppear(bool) override { journal.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { journal.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { journal.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { journal.push_back(name_ + ".didDisappear"); }
  void viewDidLayoutSubviews() override { journal.push_back(name_ + ".didLayout"); }

 private:
  std::string name_;
};

struct ControllerFixture : uitest::ClockFixture {
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 320, 480));
  std::shared_ptr<Screen> root = std::make_shared<Screen>("root");
  // The window becomes key before it gets a root controller, which gives loaded views the key
  // window's size. The journal is cleared afterwards, so root's own loading calls don't show up in
  // the tests.
  ControllerFixture() {
    window->makeKeyAndVisible();
    window->setRootViewController(root);
    journal.clear();
  }
  // The journal is global, so it is cleared again on teardown and the next test starts from
  // nothing.
  ~ControllerFixture() { journal.clear(); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(ViewController, LoadsItsViewOnceOnFirstUse) {
  ControllerFixture f;
  auto screen = std::make_shared<Screen>("a");
  EXPECT_FALSE(screen->isViewLoaded());
  EXPECT_TRUE(journal.empty());
  // Reading view() the first time loads it and calls viewDidLoad. The second read returns the same
  // view without loading again.
  auto view = screen->view();
  EXPECT_EQ(screen->view(), view);
  EXPECT_EQ(journal, Lines{"a.didLoad"});
  EXPECT_EQ(view->bounds().size, (Size{320, 480}));  // the key window's size
  EXPECT_EQ(view->viewController(), screen.get());
  journal.clear();
  // Only root lays out, because screen "a" is not in the window.
  f.window->layoutIfNeeded();
  EXPECT_EQ(journal, Lines{"root.didLayout"});
}

TEST(ViewController, PresentAndDismissTakeTheirTimeWithCallsInOrder) {
  ControllerFixture f;
  auto modal = std::make_shared<Screen>("modal");
  bool presented = false, dismissed = false;
  // An animated presentation makes its load and will-calls, plus the first layout, at once. The
  // completion and the did-calls wait for the transition.
  ASSERT_TRUE(f.root->present(modal, true, [&] { presented = true; }));
  EXPECT_EQ(journal, (Lines{"modal.didLoad", "modal.willAppear", "root.willDisappear", "modal.didLayout"}));
  EXPECT_EQ(f.root->presentedViewController(), modal);
  EXPECT_EQ(modal->presentingViewController(), f.root.get());
  EXPECT_TRUE(modal->isBeingPresented());
  journal.clear();

  f.tick(ViewController::kTransitionDuration / 2);
  EXPECT_FALSE(presented);
  // Halfway up from the bottom edge.
  auto container = modal->view()->superview();
  // The container starts below the screen, with its centre at 240 + 480 = 720, and rises to 240.
  // Halfway through the transition it sits at 480.
  EXPECT_NEAR(container->presentationCenter().y, 240 + 240, 1);
  f.tick(ViewController::kTransitionDuration / 2);
  EXPECT_TRUE(presented);
  EXPECT_EQ(journal, (Lines{"root.didDisappear", "modal.didAppear"}));
  // Full screen: the covered screen leaves the window once the new one is up.
  EXPECT_EQ(f.root->view()->window(), nullptr);
  EXPECT_EQ(modal->view()->window(), f.window.get());
  journal.clear();

  // Dismissal makes both will-calls at once and puts root's view back in the window before the
  // animation runs.
  modal->dismiss(true, [&] { dismissed = true; });
  EXPECT_EQ(journal, (Lines{"modal.willDisappear", "root.willAppear"}));
  EXPECT_EQ(f.root->view()->window(), f.window.get());
  journal.clear();
  // The completion fires only once the full kTransitionDuration has gone by; 0.01 s short of it,
  // nothing has happened.
  f.tick(ViewController::kTransitionDuration - 0.01);
  EXPECT_FALSE(dismissed);
  f.tick(0.01);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(journal, (Lines{"modal.didDisappear", "root.didAppear"}));
  EXPECT_EQ(f.root->presentedViewController(), nullptr);
  EXPECT_EQ(modal->presentingViewController(), nullptr);
  EXPECT_EQ(modal->view()->window(), nullptr);
  // The modal's container has left the window, so only root's view remains.
  EXPECT_EQ(f.window->subviews().size(), 1u);
}

// With OverFullScreen the presenter stays in the window and gets no disappear calls. Even a
// non-animated presentation needs a clock pass (tick(0)) before didAppear.
TEST(ViewController, OverFullScreenKeepsThePresenterAndItsCalls) {
  ControllerFixture f;
  auto page = std::make_shared<Screen>("page");
  page->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
  ASSERT_TRUE(f.root->present(page, false));
  f.tick(0);
  EXPECT_EQ(journal, (Lines{"page.didLoad", "page.willAppear", "page.didLayout", "page.didAppear"}));
  EXPECT_EQ(f.root->view()->window(), f.window.get());
  // Touches go to the presented screen, not to what lies below it.
  EXPECT_EQ(f.window->hitTest(Point{10, 10})->window(), f.window.get());
  EXPECT_FALSE(f.window->hitTest(Point{10, 10})->isDescendantOf(f.root->view().get()));
  journal.clear();
  // Dismissing on the presenter takes away what it presented.
  f.root->dismiss(false);
  f.tick(0);
  EXPECT_EQ(journal, (Lines{"page.willDisappear", "page.didDisappear"}));
}

TEST(ViewController, RefusesASecondPresentationAndRepeatedDismissals) {
  ControllerFixture f;
  testsupport::LogCapture log;
  auto first = std::make_shared<Screen>("first");
  auto second = std::make_shared<Screen>("second");
  ASSERT_TRUE(f.root->present(first, true));
  bool secondDone = false;
  // While a presentation is already in place, another is refused. It returns false, logs, never
  // calls its completion and never loads its view.
  EXPECT_FALSE(f.root->present(second, true, [&] { secondDone = true; }));
  EXPECT_TRUE(log.contains("refused to present Screen"));
  f.tick(1);
  EXPECT_FALSE(secondDone);
  EXPECT_FALSE(second->isViewLoaded());
  EXPECT_EQ(f.root->presentedViewController(), first);

  // The same controller cannot be presented twice, and a presenter off screen cannot present.
  auto other = std::make_shared<Screen>("other");
  // "other" is in no window, and "first" is already presented, so both presentations are refused.
  EXPECT_FALSE(other->present(first, false));
  EXPECT_FALSE(other->present(second, false));
  EXPECT_TRUE(log.contains("is not in a window"));

  // A presented screen presents in turn; dismissing the bottom one takes both away.
  ASSERT_TRUE(first->present(second, false));
  f.tick(0);
  int completions = 0;
  // The second dismiss, made while the first is still running, is refused and logged. That leaves
  // one completion, and the single dismissal removes both "first" and "second".
  f.root->dismiss(true, [&] { ++completions; });
  f.root->dismiss(true, [&] { ++completions; });
  EXPECT_TRUE(log.contains("is already being dismissed"));
  f.tick(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(f.root->presentedViewController(), nullptr);
  EXPECT_EQ(first->presentedViewController(), nullptr);
  EXPECT_EQ(f.window->subviews().size(), 1u);
  // With nothing presented, dismiss only logs and its completion is never called.
  f.root->dismiss(false, [&] { ++completions; });
  EXPECT_TRUE(log.contains("has nothing to dismiss"));
  f.tick(1);
  EXPECT_EQ(completions, 1);
}

TEST(ViewController, ChildrenHearTheirParentsAppearance) {
  ControllerFixture f;
  auto host = std::make_shared<Screen>("host");
  auto widget = std::make_shared<Screen>("widget");
  auto offscreen = std::make_shared<Screen>("offscreen");
  // Only "widget" gets its view put inside host's view. "offscreen" is a child without that, and
  // it never appears in the journal.
  host->addChild(widget);
  host->view()->addSubview(widget->view());
  widget->didMoveToParent(host.get());
  host->addChild(offscreen);  // its view is not inside the parent's
  EXPECT_EQ(widget->parent(), host.get());
  journal.clear();
  f.root->present(host, false);
  f.tick(0);
  // Each child follows its parent for will-appear, layout and did-appear. Root's disappear calls
  // fall between them.
  EXPECT_EQ(journal, (Lines{"host.willAppear", "widget.willAppear", "root.willDisappear", "host.didLayout",
                            "widget.didLayout", "root.didDisappear", "host.didAppear", "widget.didAppear"}));
  widget->removeFromParent();
  // After the removal, "offscreen" is the only child left.
  EXPECT_EQ(host->children().size(), 1u);
  EXPECT_EQ(widget->parent(), nullptr);
}

TEST(NavigationController, PushesAndPopsWithAppearanceCalls) {
  ControllerFixture f;
  auto menu = std::make_shared<Screen>("menu");
  auto nav = std::make_shared<NavigationController>(menu);
  // The navigation controller links its root screen to itself as soon as it is constructed.
  EXPECT_EQ(menu->navigationController(), nav.get());
  f.root->present(nav, false);
  f.tick(0);
  EXPECT_EQ(menu->view()->window(), f.window.get());
  journal.clear();

  auto detail = std::make_shared<Screen>("detail");
  // An animated push makes the new screen's load and will-appear calls, and menu's will-disappear,
  // at once. The did-calls come after kTransitionDuration, and then menu's view leaves the window.
  nav->pushViewController(detail, true);
  EXPECT_EQ(nav->topViewController(), detail);
  EXPECT_EQ(journal, (Lines{"detail.didLoad", "detail.willAppear", "menu.willDisappear"}));
  journal.clear();
  f.tick(ViewController::kTransitionDuration);
  EXPECT_EQ(journal, (Lines{"menu.didDisappear", "detail.didAppear"}));
  EXPECT_EQ(menu->view()->window(), nullptr);
  journal.clear();

  // A pop without animation makes all four calls at once and returns the popped screen. The
  // stack's root is never popped, so a second pop returns null.
  EXPECT_EQ(nav->popViewController(false), detail);
  EXPECT_EQ(journal, (Lines{"menu.willAppear", "detail.willDisappear", "detail.didDisappear", "menu.didAppear"}));
  EXPECT_EQ(nav->popViewController(false), nullptr);  // the root stays
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST(Storyboard, InstantiatesScenesByBundleNameAndIdentifier) {
  testsupport::LogCapture log;
  int built = 0;
  // Scenes are registered under a bundle, a storyboard name and an identifier. The factory runs on
  // every instantiation.
  ASSERT_TRUE(Storyboard::registerScene("fw", "ParentalGate", "QFParentalGateVC", [&] {
    ++built;
    return std::make_shared<Screen>("gate");
  }));
  // Registering the same triple again is refused.
  EXPECT_FALSE(Storyboard::registerScene("fw", "ParentalGate", "QFParentalGateVC", [] { return nullptr; }));
  ASSERT_TRUE(Storyboard::registerScene("fw", "Broken", "Nothing", [] { return std::shared_ptr<ViewController>(); }));

  auto board = Storyboard::load("ParentalGate", "fw");
  ASSERT_TRUE(board);
  auto a = board->instantiateViewController("QFParentalGateVC");
  auto b = board->instantiateViewController("QFParentalGateVC");
  // Two instantiations give two distinct controllers, and the factory has run twice.
  EXPECT_TRUE(a && b && a != b);
  EXPECT_EQ(built, 2);

  // Storyboards are looked up per bundle: the right name under the wrong bundle finds nothing.
  EXPECT_EQ(Storyboard::load("ParentalGate", "app"), nullptr);
  EXPECT_EQ(Storyboard::load("Storyboard", "fw"), nullptr);
  EXPECT_TRUE(log.contains("no storyboard named \"Storyboard\""));
  EXPECT_EQ(board->instantiateViewController("QFBundleStoreVC"), nullptr);
  EXPECT_EQ(Storyboard::load("Broken", "fw")->instantiateViewController("Nothing"), nullptr);
  EXPECT_TRUE(log.contains("cannot instantiate scene \"QFBundleStoreVC\""));

  // With its only scene unregistered, the storyboard name no longer loads.
  Storyboard::unregisterScene("fw", "ParentalGate", "QFParentalGateVC");
  EXPECT_EQ(Storyboard::load("ParentalGate", "fw"), nullptr);
}
