// The store sheet, progress overlay and centre constraint stand-ins: timed loads with their
// outcome and record, the close button's message to the delegate, the overlay on top of the key
// window, and a constraint's constant placing a view.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "UiTestSupport.h"
#include "host/host.h"

using namespace host;

namespace {

// A delegate that answers the sheet's close message through the runtime.
class SheetDelegate : public Object {
 public:
  // The name returned here matches the one given to ClassRegistrar below, which ties this object
  // to the close method added there.
  std::string runtimeClassName() const override { return "TestSheetDelegate"; }
  // Each object the close message passes in, in arrival order; the test expects exactly one entry,
  // the sheet itself.
  std::vector<std::shared_ptr<Object>> finished;
};

ClassRegistrar delegateClass("TestSheetDelegate", [](RuntimeClass& cls) {
  cls.addMethod<SheetDelegate>("productViewControllerDidFinish:",
                               [](SheetDelegate& self, const Arguments& args) {
                                 // The message's first argument is the closed sheet, kept so the
                                 // test can compare it by pointer with the sheet it made.
                                 self.finished.push_back(args[0].object());
                                 return Value();
                               });
});

}  // namespace

// Each case sets the class-wide outcome and delay, then loads. With delay 2.5 the clock reaches
// 2.49 with no callback and 0.01 more brings exactly one; a zero delay still needs a tick, as the
// callback never runs inside loadProduct.
TEST(StoreSheet, LoadsEndOnTheRunLoopAfterTheDelayWithTheSetOutcome) {
  uitest::ClockFixture clock;
  StoreSheet::reset();
  struct Case {
    bool succeeds;
    double delay;
    std::string id;
    bool loaded;
  } cases[] = {
      {true, 0, "123", true}, {true, 2.5, "456", true}, {false, 1, "789", false}, {true, 0, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    StoreSheet::setLoadOutcome(c.succeeds);
    StoreSheet::setLoadDelay(c.delay);
    auto sheet = std::make_shared<StoreSheet>();
    int calls = 0;
    // Starts at the opposite of the expected result, so the check below passes only if the
    // callback wrote it.
    bool loaded = !c.loaded;
    sheet->loadProduct(c.id, [&](bool ok, const std::string& error) {
      ++calls;
      loaded = ok;
      EXPECT_EQ(error.empty(), ok);
    });
    EXPECT_EQ(calls, 0) << "never inside the call";
    if (c.delay > 0) {
      clock.tick(c.delay - 0.01);
      EXPECT_EQ(calls, 0);
    }
    clock.tick(0.01);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loaded, c.loaded);
  }
  // Every request is recorded in order, including the failed one and the empty identifier.
  EXPECT_EQ(StoreSheet::requestedIdentifiers(), (std::vector<std::string>{"123", "456", "789", ""}));
  StoreSheet::reset();
  EXPECT_TRUE(StoreSheet::requestedIdentifiers().empty());
}

TEST(StoreSheet, ThePageShowsTheItemAndItsCloseButtonTellsTheDelegate) {
  uitest::ClockFixture clock;
  auto sheet = std::make_shared<StoreSheet>();
  // An empty completion is accepted, and the page is still built from the identifier.
  sheet->loadProduct("9876", {});
  auto item = std::dynamic_pointer_cast<Label>(sheet->view()->viewWithIdentifier("storeSheetItem"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "Store item 9876");
  auto close = std::dynamic_pointer_cast<Button>(sheet->view()->viewWithIdentifier("storeSheetClose"));
  ASSERT_TRUE(close);
  {
    testsupport::LogCapture log;
    close->sendActions(kControlEventTouchUpInside);
    EXPECT_TRUE(log.contains("no delegate"));
  }
  auto delegate = std::make_shared<SheetDelegate>();
  sheet->setDelegate(delegate);
  close->sendActions(kControlEventTouchUpInside);
  ASSERT_EQ(delegate->finished.size(), 1u);
  EXPECT_EQ(delegate->finished[0], sheet);
  std::weak_ptr<SheetDelegate> weak = delegate;
  delegate.reset();
  // The test held the only other reference, so releasing it must free the delegate.
  EXPECT_TRUE(weak.expired()) << "the sheet does not keep its delegate";
}

TEST(ProgressOverlay, ShowsOnTopOfTheKeyWindowAndRecordsWhatWasAsked) {
  uitest::ClockFixture clock;
  ProgressOverlay::reset();
  {
    testsupport::LogCapture log;
    ProgressOverlay::show();  // no key window
    EXPECT_FALSE(ProgressOverlay::isVisible());
    EXPECT_TRUE(log.contains("no key window"));
  }
  auto window = std::make_shared<Window>(Rect(0, 0, 320, 480));
  window->makeKeyAndVisible();
  auto screen = std::make_shared<View>(window->bounds());
  window->addSubview(screen);
  ProgressOverlay::show();
  ASSERT_TRUE(ProgressOverlay::isVisible());
  EXPECT_EQ(window->subviews().back(), ProgressOverlay::view());
  EXPECT_FALSE(ProgressOverlay::view()->isUserInteractionEnabled()) << "touches pass through";
  window->addSubview(std::make_shared<View>(window->bounds()));
  ProgressOverlay::show();  // again: back on top, still one overlay
  EXPECT_EQ(window->subviews().back(), ProgressOverlay::view());
  // Three subviews: the screen, the view added after the first show, and the single overlay moved
  // back to the end.
  EXPECT_EQ(window->subviews().size(), 3u);
  ProgressOverlay::dismiss();
  ProgressOverlay::dismiss();
  EXPECT_FALSE(ProgressOverlay::isVisible());
  EXPECT_EQ(window->subviews().size(), 2u);
  // Every call is recorded, including the first show that found no key window and the second
  // dismiss that had nothing to remove.
  EXPECT_EQ(ProgressOverlay::history(),
            (std::vector<std::string>{"show", "show", "show", "dismiss", "dismiss"}));
  ProgressOverlay::reset();
  EXPECT_TRUE(ProgressOverlay::history().empty());
}

TEST(LayoutConstraint, PlacesTheCentreByItsConstant) {
  auto parent = std::make_shared<View>(Rect(0, 0, 300, 500));
  auto dialog = std::make_shared<View>(Rect(0, 0, 100, 100));
  // CenterY with constant 60 places the item's centre 60 points below the middle of its
  // superview's height.
  LayoutConstraint vertical(dialog, LayoutConstraint::Attribute::CenterY, 60);
  EXPECT_FALSE(vertical.apply()) << "no superview yet";
  parent->addSubview(dialog);
  EXPECT_TRUE(vertical.apply());
  // 500 / 2 + 60 = 310 for y; x keeps the dialog's own centre, 50, as only the vertical constraint
  // has been applied.
  EXPECT_EQ(dialog->center(), (Point{50, 310}));
  vertical.setConstant(-20);
  vertical.apply();
  // A changed constant takes effect on the next apply: 250 - 20 = 230.
  EXPECT_EQ(dialog->center(), (Point{50, 230}));
  LayoutConstraint horizontal(dialog, LayoutConstraint::Attribute::CenterX);
  horizontal.apply();
  // With no constant given it is zero: 300 / 2 = 150, and y stays at 230.
  EXPECT_EQ(dialog->center(), (Point{150, 230}));
  dialog.reset();
  parent.reset();
  EXPECT_FALSE(vertical.apply()) << "the item has gone";
}
