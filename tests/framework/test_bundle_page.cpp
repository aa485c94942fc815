// The bundle page: presented over full screen, its cards by app kind, the one-time first-visit
// scroll by bundle type, and card links that open only after the page's own gate was passed.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "framework/BundleStoreViewController.h"
#include "framework/FrameworkNotifications.h"

namespace {

using Page = BundleStoreViewController;
using Gate = ParentalGateViewController;

class BundlePageTest : public ScreenTest {
 protected:
  // Sends showBundleStore to the manager object got by class message, ticks 0.3 s so the
  // presentation finishes, then returns what root presents, cast to the page type; the result is
  // null when nothing was presented or the presented controller is something else.
  std::shared_ptr<Page> showPage() {
    host::sendMessage(manager(), "showBundleStore");
    tick(0.3);
    return presentedBy<Page>(root);
  }
  // A card counts as visible only when the window holds a view with that identifier and that view
  // is not hidden, so a card that was never built also reads as not visible.
  bool visible(const char* card) {
    auto view = find(card);
    return view && !view->isHidden();
  }
  // The gate is looked up as the controller the page itself presents, not root.
  std::shared_ptr<Gate> gateOver(const std::shared_ptr<Page>& page) { return presentedBy<Gate>(page); }
};

class TabletBundlePageTest : public BundlePageTest {
 protected:
  // The flag is set in the constructor because ScreenTest::SetUp reads it to pick the device
  // profile before it builds the window; setting it in a test body would come too late.
  TabletBundlePageTest() { tablet = true; }
};

}  // namespace

// With the fixture's own bundle identifier only the general card shows and becomes the gate's
// selected identifier by default; the first visit still records the scrolled flag but leaves the
// offset at zero.
TEST_F(BundlePageTest, ThisAppSeesOnlyTheGeneralCardAndDoesNotScroll) {
  auto page = showPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->modalPresentationStyle(), host::ModalPresentationStyle::OverFullScreen);
  EXPECT_TRUE(root->view()->window()) << "over full screen: the game stays underneath";
  EXPECT_TRUE(visible("bundle_card_trovella"));
  EXPECT_FALSE(visible("bundle_card_shaving"));
  EXPECT_FALSE(visible("bundle_card_quennock"));
  EXPECT_EQ(page->parentalGateSelectedIdentifier, "bundle_card_trovella");
  // Settling lets any first-visit scroll run out before the flag and the offset are read.
  settle();
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("kBundleStoreHasScrolledBefore"));
  EXPECT_EQ(page->scrollView->contentOffset(), (host::Point{0, 0}));
  // The visible card sits at the top of the column.
  EXPECT_FLOAT_EQ(find("bundle_card_trovella")->frame().origin.y, 16);
}

TEST_F(BundlePageTest, AShavingAppSeesTheShavingCards) {
  setBundleIdentifier("com.hollyvet.yetishave");
  auto page = showPage();
  ASSERT_TRUE(page);
  EXPECT_FALSE(visible("bundle_card_trovella"));
  EXPECT_TRUE(visible("bundle_card_shaving"));
  EXPECT_TRUE(visible("bundle_card_quennock"));
  EXPECT_LT(find("bundle_card_shaving")->frame().origin.y, find("bundle_card_quennock")->frame().origin.y);
}

// The scroll here takes 0.7 s: after the first 0.35 s the presentation bounds sit between 0 and
// 375, and after the second they reach 375 and match the content offset. The flag saved in user
// defaults keeps the second showing at zero.
TEST_F(TabletBundlePageTest, TheFirstVisitScrollsByBundleTypeOnce) {
  setBundleIdentifier("com.hollyvet.dinodig");  // "mudwhistle"
  auto page = showPage();
  ASSERT_TRUE(page);
  tick(0.35);
  float halfway = page->scrollView->presentationBounds().origin.y;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 375);
  tick(0.35);
  EXPECT_FLOAT_EQ(page->scrollView->presentationBounds().origin.y, 375);
  EXPECT_EQ(page->scrollView->contentOffset(), (host::Point{0, 375}));
  press("closeButton");
  settle();
  EXPECT_FALSE(root->presentedViewController());

  auto again = showPage();
  settle();
  EXPECT_EQ(again->scrollView->contentOffset(), (host::Point{0, 0})) << "only the first visit scrolls";
}

// Each case removes the flag so that every identifier gets its own first visit. Ticking the
// duration minus 0.01 must leave the scroll short of its target, and the last 0.01 lands it; for
// example 0.69 s leaves the third case below 250, and 0.7 s puts it at 250. A duration of 0 skips
// straight to expecting 0.
TEST_F(BundlePageTest, ScrollTargetsByBundleType) {
  struct Case {
    const char* identifier;
    float y;
    double duration;
  } cases[] = {{"com.hollyvet.pizzachef", 550, 1.3},
               {"com.hollyvet.unicornsalon", 550, 1.3},
               {"com.hollyvet.farmtractor", 250, 0.7},
               {"com.hollyvet.unknown", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    setBundleIdentifier(c.identifier);
    host::UserDefaults::standard().removeObjectForKey("kBundleStoreHasScrolledBefore");
    auto page = showPage();
    ASSERT_TRUE(page);
    if (c.duration > 0) {
      tick(c.duration - 0.01);
      EXPECT_LT(page->scrollView->presentationBounds().origin.y, c.y);
      tick(0.01);
    }
    EXPECT_FLOAT_EQ(page->scrollView->presentationBounds().origin.y, c.y);
    // Closing and settling here leaves root presenting nothing, so the next case's showPage finds
    // its own page.
    press("closeButton");
    settle();
  }
}

// Pressing the card records its identifier and brings the gate over the page 0.3 s later. The year
// 2020 fails, while 1980 passes, but the address opens only once the gate's dismissal has settled,
// not 0.3 s in.
TEST_F(BundlePageTest, ACardOpensItsPageOnlyAfterTheRightYear) {
  setBundleIdentifier("com.hollyvet.yetishave");
  auto page = showPage();
  ASSERT_TRUE(page);
  press("bundle_card_quennock");
  EXPECT_EQ(page->parentalGateSelectedIdentifier, "bundle_card_quennock");
  tick(0.3);
  auto gate = gateOver(page);
  ASSERT_TRUE(gate);
  EXPECT_EQ(DimOverlay::gateAndAdvertSlot()->superview(), page->view().get()) << "the gate darkens the page";

  type("2020");  // too young
  tick(0.5);
  EXPECT_TRUE(openedURLs().empty());
  type("1980");
  tick(0.3);
  EXPECT_TRUE(openedURLs().empty()) << "not while the gate closes";
  settle();
  EXPECT_EQ(openedURLs(), (std::vector<std::string>{"https://www.quillfen.com/bundle_card_quennock.php"}));
  EXPECT_EQ(presentedBy<Page>(root), page) << "the page stays";
}

// The log is captured from just after the page appears. A pass notification with no card chosen, a
// direct parentalGatePassed: with a null argument, and a notification after a gate was dismissed
// unpassed must each open nothing and log no receipt.
TEST_F(BundlePageTest, StrayPassesAndClosedGatesOpenNothing) {
  auto page = showPage();
  testsupport::LogCapture log;
  host::NotificationCenter::defaultCenter().post(ParentalGatePassedNotification());
  host::sendMessage(host::Value(page), "parentalGatePassed:", {host::Value()});
  press("bundle_card_trovella");
  tick(0.3);
  press("dismissButton");  // the gate, closed unpassed
  settle();
  host::NotificationCenter::defaultCenter().post(ParentalGatePassedNotification());
  settle();
  EXPECT_TRUE(openedURLs().empty());
  EXPECT_FALSE(log.contains("got parental gate passed notification"));
  // A card without an identifier is ignored.
  auto plain = std::make_shared<host::Button>();
  // A plain button has no identifier, so cardPressed: presents no gate.
  host::sendMessage(host::Value(page), "cardPressed:", {host::Value(plain)});
  EXPECT_FALSE(presentedBy<Gate>(page));
}

// Empty identifiers and identifiers carrying path, space, query, fragment or at-sign characters
// all yield empty text instead of an address.
TEST(BundleCardPage, OnlyPlainIdentifiersMakeAnAddress) {
  EXPECT_EQ(Page::cardPageURL("bundle_card_shaving"), "https://www.quillfen.com/bundle_card_shaving.php");
  for (const char* bad : {"", "../x", "a b", "x?y=1", "card#top", "@evil.example"})
    EXPECT_EQ(Page::cardPageURL(bad), "") << bad;
}
