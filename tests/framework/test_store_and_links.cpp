// The service manager's outward links: the companion advert's corner image and press (behind a
// gate over the root), the cross-promotion link rules, the web pages, the store sheet with its
// progress overlay and time limit, and the store review link.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "framework/MakerConstants.h"
#include "framework/RemoteConfigManager.h"

namespace {

using Gate = ParentalGateViewController;

// These helpers wait for a gate and then pass or refuse it, provide a remote corner icon, and
// close any store sheet that is open.
class LinkTest : public ScreenTest {
 protected:
  // Passes the gate that is over the root now and lets what follows finish.
  void passGate(const char* year = "1980") {
    // The gate appears 0.3 s after the press. An ASSERT here only returns from this helper, so the
    // calling test carries on after a failure.
    tick(0.3);
    ASSERT_TRUE(presentedBy<Gate>(root)) << "a gate over the root";
    type(year);
    settle();
  }
  void useRemoteIcon() {
    // 2 × 2 pixels with 4 RGBA bytes each makes 16 bytes, all set to 255.
    auto icon = std::make_shared<host::DecodedImage>();
    icon->width = icon->height = 2;
    icon->rgba.assign(16, 255);
    RemoteConfigManager::shared()->crossPromoIconImageView->image = icon;
  }
  void closeSheet() {
    // Only presses close when a sheet is over the root, so cases that open no sheet can call this
    // too.
    if (auto sheet = presentedBy<host::StoreSheet>(root)) {
      press("storeSheetClose");
      settle();
    }
  }
};

}  // namespace

// Without a remote icon, the 120-pixel placeholder is returned and the placeholder flag is set.
// The intro press sets two defaults flags at once.
TEST_F(LinkTest, BeforeTheRemoteIconThePlaceholderLeadsToTheCompanionSheet) {
  RemoteConfigManager::shared()->crossPromoIconImageView->image = nullptr;
  auto image = host::sendMessage(manager(), "getCrossPromoUIImage").objectAs<host::Image>();
  ASSERT_TRUE(image) << "lw_cornerad_placeholder.png in the framework bundle";
  EXPECT_EQ(image->pixelWidth(), 120);
  EXPECT_TRUE(TuckboxManager::shared()->crossPromoPlaceholderWasUsed);

  host::sendMessage(manager(), "introSceneLadlewickAdPressed");
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("introSceneLadlewickAdPressed"));
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("shownLadlewickPopupOnPlayPress"));
  // A refused year gives no store request, and the gate stays until it is dismissed.
  passGate("2015");  // refused: nothing
  EXPECT_TRUE(host::StoreSheet::requestedIdentifiers().empty());
  press("dismissButton");
  settle();

  host::sendMessage(manager(), "introSceneLadlewickAdPressed");
  // A passed gate opens the companion's store sheet in the app and opens no URL.
  passGate();
  auto sheet = presentedBy<host::StoreSheet>(root);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->itemIdentifier(), MakerConstants::kCompanionStoreItemIdentifier);
  EXPECT_TRUE(openedURLs().empty());
}

// With the remote icon set, the target link decides: a store link with an id opens a sheet for
// that id, and any other http or https link opens through the platform. Other schemes, an empty
// link and a link containing a space do nothing. Ids of 5 and 10 digits are accepted, and ids of 4
// and 20 are rejected.
TEST_F(LinkTest, AfterTheRemoteIconTheTargetLinkDecides) {
  useRemoteIcon();
  auto image = host::sendMessage(manager(), "getCrossPromoUIImage").objectAs<host::Image>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 2);
  EXPECT_FALSE(TuckboxManager::shared()->crossPromoPlaceholderWasUsed);

  struct Case {
    const char* link;
    const char* sheet;   // the store item opened as a sheet, or null
    const char* opened;  // the link opened by the platform, or null
  } cases[] = {
      {"https://apps.apple.com/gb/app/ladlewick/id1234567890", "1234567890", nullptr},
      {"https://apps.apple.com/app/id1234567890?mt=8", "1234567890", nullptr},
      {"https://apps.apple.com/app/id12345", "12345", nullptr},
      {"https://apps.apple.com/app/id1234", nullptr, nullptr},                  // 4 characters
      {"https://apps.apple.com/app/id12345678901234567890", nullptr, nullptr},  // 20 characters
      {"https://www.example.com/ladlewick", nullptr, "https://www.example.com/ladlewick"},
      {"http://www.example.com/x", nullptr, "http://www.example.com/x"},
      {"file:///etc/passwd", nullptr, nullptr},
      {"javascript:alert(1)", nullptr, nullptr},
      {"itms-apps://itunes.apple.com/app/id1234567890", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"https://www.example.com/a b", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // Sheet requests and opened links are reset for each case, so each comparison sees only that
    // case.
    host::StoreSheet::reset();
    host::Application::shared()->clearOpenedURLs();
    RemoteConfigManager::shared()->configCrossPromoTargetUrl = c.link;
    host::sendMessage(manager(), "endSceneLadlewickAdPressed");
    EXPECT_TRUE(host::StoreSheet::requestedIdentifiers().empty()) << "nothing before the gate";
    passGate();
    std::vector<std::string> sheets, opened;
    if (c.sheet) sheets.push_back(c.sheet);
    if (c.opened) opened.push_back(c.opened);
    EXPECT_EQ(host::StoreSheet::requestedIdentifiers(), sheets);
    EXPECT_EQ(openedURLs(), opened);
    // Closing any sheet leaves the root bare for the next case's gate.
    closeSheet();
  }
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("endSceneLadlewickAdPressed"));
  // The target link and icon are shared config, so they are put back for later tests.
  RemoteConfigManager::shared()->configCrossPromoTargetUrl = "";
  RemoteConfigManager::shared()->crossPromoIconImageView->image = nullptr;
}

// Every advert check returns false here. The first play-press check records that the popup was
// shown, and both calls still return false. The support web view call returns nil and presents
// nothing.
TEST_F(LinkTest, AdvertDecisionsAndFileNames) {
  host::Value m = manager();
  EXPECT_EQ(host::sendMessage(m, "shouldShowLadlewickAdvertInIntroScene"), host::Value(false));
  EXPECT_EQ(host::sendMessage(m, "shouldShowLadlewickAdvertInEndScene"), host::Value(false));
  EXPECT_FALSE(host::UserDefaults::standard().hasKey("shownLadlewickPopupOnPlayPress"));
  EXPECT_EQ(host::sendMessage(m, "shouldShowLadlewickPopupOnPlayPress"), host::Value(false));
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("shownLadlewickPopupOnPlayPress"));
  EXPECT_EQ(host::sendMessage(m, "shouldShowLadlewickPopupOnPlayPress"), host::Value(false));
  EXPECT_EQ(host::sendMessage(m, "ladlewickAlwaysShowIconAdverts"), host::Value(false));
  EXPECT_EQ(host::sendMessage(m, "getLadlewickIntroSceneAdvertFilename"), host::Value("lw_cornerad_1.png"));
  EXPECT_EQ(host::sendMessage(m, "getLadlewickEndSceneAdvertFilename"), host::Value("lw_cornerad_3.png"));
  EXPECT_EQ(host::sendMessage(m, "getFrostwhiskerChooseAd1Filename"),
            host::Value("frostwhisker_bakery_choose_ad.png"));
  EXPECT_EQ(host::sendMessage(m, "getFrostwhiskerChooseAd2Filename"),
            host::Value("frostwhisker_garden_choose_ad.png"));
  EXPECT_TRUE(
      host::sendMessage(m, "showSupportWebViewWithParentVCWithParentVC:", {host::Value(root)}).isNil());
  settle();
  EXPECT_FALSE(root->presentedViewController());
}

// Terms and privacy are class messages and support is an instance message. Each opens its https
// page in call order and logs its own name.
TEST_F(LinkTest, WebPagesOpenOverHttpsAndAreLogged) {
  testsupport::LogCapture log;
  host::sendClassMessage("TuckboxManager", "termsButtonPressed");
  host::sendClassMessage("TuckboxManager", "privacyButtonPressed");
  host::sendMessage(manager(), "supportButtonPressed");
  EXPECT_EQ(openedURLs(), (std::vector<std::string>{"https://www.quillfen.com/tuckbox_terms.php",
                                                    "https://www.quillfen.com/tuckbox_privacy.php",
                                                    "https://www.quillfen.com/tuckbox_support.php"}));
  EXPECT_EQ(log.text(), "termsButtonPressed\nprivacyButtonPressed\nsupportButtonPressed\n");
}

// The sheet takes 8 s to load. The progress overlay shows from the call until exactly 6 s: it is
// still visible at 5.9 s and gone at 6.0 s. At 8 s the sheet still comes, over the root because
// the controller was nil, with the manager as its delegate.
TEST_F(LinkTest, TheProgressOverlayGoesAfterSixSecondsAndASlowSheetStillComes) {
  host::StoreSheet::setLoadDelay(8);
  testsupport::LogCapture log;
  host::sendMessage(manager(), "openStoreProductWithiTunesItemIdentifierWithIdentifier:viewController:",
                    {host::Value("123456789"), host::Value()});
  EXPECT_TRUE(log.contains("123456789\n"));
  EXPECT_TRUE(host::ProgressOverlay::isVisible());
  tick(5.9);
  EXPECT_TRUE(host::ProgressOverlay::isVisible());
  tick(0.1);
  EXPECT_FALSE(host::ProgressOverlay::isVisible());
  EXPECT_FALSE(root->presentedViewController());
  tick(2);
  auto sheet = presentedBy<host::StoreSheet>(root);
  ASSERT_TRUE(sheet) << "a nil controller presents over the root";
  EXPECT_EQ(sheet->itemIdentifier(), "123456789");
  EXPECT_EQ(sheet->delegate(), TuckboxManager::shared());
  tick(0.3);
  press("storeSheetClose");  // the delegate, productViewControllerDidFinish:, closes it
  settle();
  EXPECT_FALSE(root->presentedViewController());
}

// When loading fails, the overlay goes at once and no sheet is presented.
TEST_F(LinkTest, AFailedLoadOnlyHidesTheOverlay) {
  host::StoreSheet::setLoadOutcome(false);
  host::sendMessage(manager(), "openStoreProductWithiTunesItemIdentifierWithIdentifier:viewController:",
                    {host::Value("42424242"), host::Value()});
  EXPECT_TRUE(host::ProgressOverlay::isVisible());
  tick(0.01);
  EXPECT_FALSE(host::ProgressOverlay::isVisible());
  settle();
  EXPECT_FALSE(root->presentedViewController());
}

// A given controller presents the sheet instead of the root.
TEST_F(LinkTest, TheSheetComesFromTheGivenController) {
  auto screen = std::make_shared<host::ViewController>();
  root->present(screen, false);
  settle();
  host::sendMessage(manager(), "openStoreProductWithiTunesItemIdentifierWithIdentifier:viewController:",
                    {host::Value("5555555"), host::Value(screen)});
  settle();
  EXPECT_TRUE(presentedBy<host::StoreSheet>(screen));
}

TEST_F(LinkTest, TheReviewLinkNeedsACatalogueRecordAndAStoreThatOpens) {
  // The catalogue entry whose bundleId matches this app supplies appId 987654 for the review link.
  std::string record =
      R"([{"bundleId":"com.hollyvet.pawclinic","url":"https://example.org/app","iconFilename":"i.png",)"
      R"("appId":"987654","name":"Paw","urlScheme":"paw://","everythingBundle":"yes",)"
      R"("widgetYLocation":0.25,"launchScreenTitle":"Paw"}])";
  testsupport::LogCapture log;
  // With no catalogue, no link is opened.
  TuckboxManager::shared()->openStorePageForReview();  // no catalogue
  host::RemoteConfig::shared().setActiveValues({{"tuckbox_apps", record}});
  // Makes the manager read the active values just set, so the catalogue record is seen.
  RemoteConfigManager::shared()->updateConfigValues();
  log.clear();
  // With the record present but no openable "itms-apps" scheme, no link is opened and nothing is
  // logged.
  TuckboxManager::shared()->openStorePageForReview();  // the platform cannot open store links
  EXPECT_FALSE(log.contains("opening url"));
  host::Application::shared()->setOpenableSchemes({"itms-apps"});
  TuckboxManager::shared()->openStorePageForReview();
  EXPECT_TRUE(log.contains("opening url\n"));
  // The scheme is one an installed app answers, so the link goes to the opener.
  EXPECT_EQ(openedURLs(), (std::vector<std::string>{"itms-apps://itunes.apple.com/app/id987654"}));
}
