// The more-apps screen in the launched app: its phone layout of the built-in list, stars and
// count, sliding up and down with the pause between presses, the items list fetched over https
// and published on the main run loop, the offline builds, the outward actions that wait for
// their own parental-gate pass, and the icon items' downloads and tablet redraw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "AppFixture.h"
#include "LogCapture.h"
#include "PixelCheck.h"
#include "TestHttpServer.h"
#include "app/AppItem.h"
#include "app/CollectionScreen.h"
#include "app/InternetImage.h"
#include "app/MoreAppsList.h"
#include "app/MyLabel.h"
#include "app/RootViewController.h"
#include "host/host.h"
#include "promo/QFConfigDefaults.h"

using apptest::AppTest;

namespace {

using testsupport::solidPng;

// Builds a plist array with one dict per triple: image URL, item link and app identifier, in that
// order. isSuggest is always "0". An empty list gives just the empty array inside the plist.
std::string itemsList(const std::vector<std::array<const char*, 3>>& entries) {
  std::string xml = "<plist version=\"1.0\"><array>";
  for (auto& e : entries)
    xml += std::string("<dict><key>image_url</key><string>") + e[0] +
           "</string><key>item_link</key><string>" + e[1] +
           "</string><key>isSuggest</key><string>0</string><key>app_identifier</key><string>" + e[2] +
           "</string></dict>";
  return xml + "</array></plist>";
}

// SetUp launches the app and takes its CollectionScreen. It also puts the URL opener, the
// opened-URL record, the openable schemes, the mail composer and reachability (set to WiFi) in
// known states; TearDown undoes each of them. A failed assertion in SetUp stops the test before
// its body runs.
class MoreApps : public AppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(launch());
    screen = controller().cS().objectAs<CollectionScreen>();
    ASSERT_TRUE(screen);
    host::Application& app = *host::Application::shared();
    app.setURLOpener("true");
    app.clearOpenedURLs();
    app.setOpenableSchemes({});
    host::MailComposer::reset();
    host::Reachability::shared().setStatus(host::Reachability::ReachableViaWiFi);
  }
  void TearDown() override {
    host::Application& app = *host::Application::shared();
    // Waits for pending openers first, so an opening started by the test is not recorded after the
    // list is cleared.
    app.waitForURLOpeners();
    app.setURLOpener("");
    app.clearOpenedURLs();
    app.setOpenableSchemes({});
    host::setFetchTransfer({});
    host::Reachability::shared().setStatus(std::nullopt);
    host::MailComposer::reset();
  }

  host::Value cS() { return controller().cS(); }
  void send(const char* selector, const host::Arguments& args = {}) {
    host::sendMessage(cS(), selector, args);
  }
  // Frames for the given seconds (1/60 s each).
  void wait(double seconds) { frames(int(seconds * 60 + 0.5)); }
  std::shared_ptr<host::View> viewTagged(int tag) { return screen->collectionView->viewWithTag(tag); }
  void tap(const std::shared_ptr<host::View>& view) {
    // Only controls can be tapped; this fires their touch-up-inside actions directly. The
    // assertion returns from this helper only, and the test goes on.
    auto control = std::dynamic_pointer_cast<host::Control>(view);
    ASSERT_TRUE(control);
    control->sendActions(host::kControlEventTouchUpInside);
  }
  // Shows the screen (with the built-in list unless a list is there) and lets it settle.
  void show() {
    // The built-in list is loaded only when no list is present, so a list given earlier by
    // customeLoaderTest: is kept.
    if (screen->iconArray.empty()) send("doOfflineVersion");
    controller().qfColScrBtnPressed(host::Value());
    wait(1.5);
  }
  // Passes the gate the app shows now (the launcher's clock is in 2023).
  void passGate() {
    // Waits 0.4 s for the gate to show, then taps the four digit keys it accepts with the
    // launcher's clock.
    wait(0.4);
    for (char digit : std::string("1985"))
      tap(controller().window()->viewWithIdentifier(std::string("key") + digit));
    wait(1.0);
  }
  // The gate counts as shown while its "key1" view is in the window.
  bool gateUp() { return controller().window()->viewWithIdentifier("key1") != nullptr; }
  std::vector<std::string> opened() {
    // Waits for pending openers so the returned list includes every opening started so far.
    host::Application::shared()->waitForURLOpeners();
    return host::Application::shared()->openedURLs();
  }
  std::string title(const char* key) { return host::Bundle::infoValue(key).stringValue(); }

  std::shared_ptr<CollectionScreen> screen;
};

}  // namespace

TEST_F(MoreApps, TheBuiltInListOnAPhone) {
  ASSERT_FALSE(isTabletLayout);
  testsupport::LogCapture log;
  send("doOfflineVersion");
  ASSERT_EQ(screen->iconArray.size(), 15u);
  ASSERT_EQ(screen->addIconButtons.size(), 15u);
  // Three columns 100 points apart from x 7, rows 152 points apart from y 252, tags from 60. For j
  // = 14: column 2 gives x 207, row 4 gives y 4*152+252 = 860, matching the check below.
  for (std::size_t j = 0; j < 15; ++j) {
    SCOPED_TRACE(j);
    host::Rect frame = screen->addIconButtons[j]->frame();
    EXPECT_FLOAT_EQ(frame.minX(), float(j % 3) * 100 + 7);
    EXPECT_FLOAT_EQ(frame.minY(), float(j / 3) * 152 + 252);
    EXPECT_EQ(screen->addIconButtons[j]->tag(), 60 + int(j));
  }
  EXPECT_FLOAT_EQ(screen->addIconButtons.back()->frame().minY(), 860);
  // Dividers above rows 0, 2 and 4 only.
  auto scroll = screen->sV.lock();
  ASSERT_TRUE(scroll);
  std::vector<float> dividers;
  // Dividers are told apart as image views at x 0 that are less than 20 points tall.
  for (auto& v : scroll->subviews())
    if (std::dynamic_pointer_cast<host::ImageView>(v) && v->frame().minX() == 0 &&
        v->frame().size.height < 20)
      dividers.push_back(v->frame().minY());
  // The dividers are 304 points, two rows, apart.
  EXPECT_EQ(dividers, (std::vector<float>{217, 521, 825}));
  // Fifteen tiles but fourteen stars: the last tile, the suggestion tile, has none.
  EXPECT_EQ(screen->starButtons.size(), 14u);
  // Each star sits 70 points above its tile's centre.
  EXPECT_FLOAT_EQ(screen->starButtons[4]->center().y, screen->addIconButtons[4]->center().y - 70);
  EXPECT_EQ(screen->tmpLabel2->text(), "You have 0 of 14 apps!");
  EXPECT_EQ(std::static_pointer_cast<host::Label>(viewTagged(9122))->text(),
            "Collect all the Quillfen Cobbit apps!");
  EXPECT_EQ(viewTagged(45534)->center(), (host::Point{155, 100}));
  // The stars' rows go on from the grid's: the last star sits in row 9, so 9 x 150 + 100 + 350.
  EXPECT_FLOAT_EQ(scroll->contentSize().height, 1800);
  EXPECT_EQ(viewTagged(6731)->center(), (host::Point{155, 958 + 545}));
  EXPECT_EQ(viewTagged(3531)->center(), (host::Point{95, 958 + 380}));
  EXPECT_EQ(scroll->contentOffset(), (host::Point{0, 110}));
  // With no scheme openable, the check for installed apps logs that the app cannot be opened.
  EXPECT_TRUE(log.contains("can't open app"));

  // An installed companion app: its star turns gold and the line counts it.
  host::Application::shared()->setOpenableSchemes({"qfcobbitapp03"});
  send("loadContents");
  EXPECT_EQ(screen->tmpLabel2->text(), "You have 1 of 14 apps!");
  EXPECT_TRUE(screen->iconArray[2]->appInstalled);
  EXPECT_EQ(screen->starButtons[2]->currentImage(), host::Image::named("qfcs_star_gold@2x.png"));
  EXPECT_EQ(screen->starButtons[1]->currentImage(), host::Image::named("qfcs_star.png"));
}

TEST_F(MoreApps, ItSlidesUpAndDownWithAPauseBetweenPresses) {
  float height = screen->size.height;
  ASSERT_FLOAT_EQ(height, 568);
  // The model transform is moved the full screen height down, keeping the view below the screen.
  EXPECT_FLOAT_EQ(screen->collectionView->transform().ty, height) << "hidden below the screen";
  send("doOfflineVersion");
  controller().addQF();  // the app's buttons show
  controller().qfColScrBtnPressed(host::Value());
  // The model transform changes at once, while the drawn one still starts below the screen: the
  // slide is animated.
  EXPECT_TRUE(screen->collectionView->transform().isIdentity());
  EXPECT_NEAR(screen->collectionView->presentationTransform().ty, height, 1);
  auto scroll = screen->sV.lock();
  EXPECT_EQ(scroll->contentOffset(), (host::Point{0, 800})) << "the first show starts far down the list";
  controller().qfColScrBtnPressed(host::Value());  // within 0.4 s: ignored
  // 0.3 s (18 frames) is mid-slide; after another 0.35 s (21 frames) the slide has ended.
  wait(0.3);
  EXPECT_GT(screen->collectionView->presentationTransform().ty, 0);
  wait(0.35);
  EXPECT_FLOAT_EQ(screen->collectionView->presentationTransform().ty, 0);
  wait(0.8);
  EXPECT_EQ(scroll->contentOffset(), (host::Point{0, 80})) << "then scrolls back up";

  testsupport::LogCapture log;
  // Exiting moves the model transform back down at once; the drawn one arrives after 0.45 s.
  tap(viewTagged(6731));  // the exit button
  EXPECT_TRUE(log.contains("red button pressed"));
  EXPECT_FLOAT_EQ(screen->collectionView->transform().ty, height);
  EXPECT_TRUE(controller().qfRedMyAppsButton()->isHidden()) << "the app hides its buttons";
  wait(0.45);
  EXPECT_FLOAT_EQ(screen->collectionView->presentationTransform().ty, height);

  // A press after the exit shows the screen at offset 110, not the first show's 800.
  controller().qfColScrBtnPressed(host::Value());
  EXPECT_EQ(scroll->contentOffset(), (host::Point{0, 110})) << "later shows do not jump";
}

TEST_F(MoreApps, WithoutNetworkTheBuiltInListIsBuiltTwiceAndNothingIsAsked) {
  host::Reachability::shared().setStatus(host::Reachability::NotReachable);
  int asked = 0;
  // Counts every fetch; an empty response is returned if any fetch were made.
  host::setFetchTransfer([&](const host::FetchRequest&) {
    ++asked;
    return host::FetchResponse();
  });
  testsupport::LogCapture log;
  send("getAppItems");
  host::RunLoop::main().waitForBackground();
  frames(2);
  int builds = 0;
  // rfind at position 0 checks only for the prefix, so just the lines that begin with the build
  // message are counted.
  for (const std::string& line : log.lines()) builds += line.rfind("sV subviews count is", 0) == 0;
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(screen->iconArray.size(), 15u);
}

TEST_F(MoreApps, TheItemsListComesOverHttpsAndIsPublishedOnTheMainRunLoop) {
  std::string list = itemsList(
      {{"https://cdn.example/icons/qfcs_icon_app02.png", "https://www.quillfen.com/two", "qfcobbitapp02"},
       {"https://cdn.example/icons/qfcs_icon_suggesttext.v2.png", "https://x/s", "review"}});
  testsupport::TestHttpServer server([&](const testsupport::RecordedRequest&) {
    testsupport::CannedResponse answer;
    answer.body = list;
    return answer;
  });
  ASSERT_TRUE(server.started());
  std::string base = MoreAppsList::kItemsListURL;
  std::string site = base.substr(0, base.find('/', 8));
  std::vector<host::FetchRequest> asked;
  // Records each request as the app made it, then sends a copy to the local server with plain http
  // allowed for that copy only.
  host::setFetchTransfer([&](const host::FetchRequest& request) {
    asked.push_back(request);
    host::FetchRequest local = request;
    local.url = server.url(request.url.substr(site.size()));
    local.allowPlainHttp = true;
    return host::curlTransfer(local);
  });
  testsupport::LogCapture log;
  send("getAppItems");
  host::RunLoop::main().waitForBackground();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].url.rfind(base + "?seedVar=", 0), 0u);
  EXPECT_FALSE(asked[0].allowPlainHttp) << "https only, peers verified";
  // The number after the first '=' must be below 50000.
  EXPECT_LT(std::stoi(asked[0].url.substr(asked[0].url.find('=') + 1)), 50000);
  EXPECT_EQ(server.requests()[0].path.rfind("/items_duzove_free.plist?seedVar=", 0), 0u);
  // The first run of the main loop delivers the answer, logged with its byte count. The parse then
  // runs in the background, so the old list stays until the second run publishes the two items.
  host::RunLoop::main().runOnce();  // the answer
  EXPECT_TRUE(log.contains("CollectionScreen -- Connection successful. " + std::to_string(list.size())));
  EXPECT_EQ(screen->iconArray.size(), 15u) << "read on the background queue first";
  host::RunLoop::main().waitForBackground();
  host::RunLoop::main().runOnce();  // published
  ASSERT_EQ(screen->iconArray.size(), 2u);
  // The file name comes from the image URL's last part without ".png", and the identifier gets
  // "://" added.
  EXPECT_EQ(screen->iconArray[0]->fileName, "qfcs_icon_app02");
  EXPECT_EQ(screen->iconArray[0]->appIdentifier, "qfcobbitapp02://");
  EXPECT_TRUE(screen->iconArray[1]->isSuggestItem);
  EXPECT_EQ(screen->iconArray[1]->appIdentifier, "review://");
  EXPECT_EQ(screen->addIconButtons.size(), 15u) << "shown at the next rebuild";
  send("loadContents");
  // One app of the two items is counted; the suggest item is left out.
  EXPECT_EQ(screen->tmpLabel2->text(), "You have 0 of 1 apps!");

  // A list that does not read gives the built-in one again.
  list = "<plist><dict/></plist>";
  send("getAppItems");
  // Two rounds again: one delivers the answer and one publishes. An unreadable list goes back to
  // the built-in fifteen.
  for (int i = 0; i < 2; ++i) {
    host::RunLoop::main().waitForBackground();
    host::RunLoop::main().runOnce();
  }
  EXPECT_EQ(screen->iconArray.size(), 15u);
}

TEST_F(MoreApps, AForeignPassIsRefusedAndTheGatesOwnPassServed) {
  show();
  // A copy taken before any tap, so later checks compare with the same items.
  auto items = screen->iconArray;
  tap(screen->addIconButtons[0]);
  EXPECT_TRUE(gateUp());
  // A pass posted by anyone but the gate shown is refused: the child closes the gate and nothing
  // opens, then or later.
  host::NotificationCenter::defaultCenter().post("ParentalGatePassed");
  wait(0.4);
  tap(controller().window()->viewWithIdentifier("dismissButton"));
  wait(1.0);
  EXPECT_FALSE(gateUp());
  EXPECT_TRUE(opened().empty());
  // Asked again, the gate's own pass is served.
  tap(screen->addIconButtons[0]);
  passGate();
  EXPECT_EQ(opened(), (std::vector<std::string>{items[0]->targetUrl}));
}

TEST_F(MoreApps, IconsAndLinksActOnlyAfterTheirOwnPass) {
  show();
  auto items = screen->iconArray;
  // An app that is not installed: its page, after the gate.
  tap(screen->addIconButtons[0]);
  EXPECT_TRUE(gateUp());
  EXPECT_TRUE(opened().empty());
  passGate();
  EXPECT_EQ(opened(), (std::vector<std::string>{items[0]->targetUrl}));
  EXPECT_FALSE(gateUp());
  // Posted after the gate closed: the opened list stays at one.
  host::NotificationCenter::defaultCenter().post("ParentalGatePassed");  // a stray pass: nothing more
  EXPECT_EQ(opened().size(), 1u);

  // An installed one launches by its own URL.
  host::Application::shared()->setOpenableSchemes({"qfcobbitapp02"});
  send("loadContents");
  tap(screen->addIconButtons[1]);
  passGate();
  EXPECT_EQ(opened().back(), "qfcobbitapp02://");

  // The rate alert: "No thanks" asks nothing, "Sure!" opens the review page after the gate.
  tap(viewTagged(3531));
  auto alerts = host::AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title(), "Please Rate Us!");
  EXPECT_EQ(alerts[0]->tag(), 99);
  tap(controller().window()->viewWithIdentifier("alertButton0"));
  EXPECT_FALSE(gateUp());
  tap(viewTagged(45534));
  EXPECT_TRUE(screen->isTopRateButton);
  tap(controller().window()->viewWithIdentifier("alertButton1"));
  passGate();
  EXPECT_EQ(opened().back(),
            MoreAppsList::kReviewPageBase + std::string("1000000001") + MoreAppsList::kReviewPageQuery);

  tap(viewTagged(43242));  // follow
  passGate();
  EXPECT_EQ(opened().back(), "https://www.facebook.com/quillfen");
  // Four openings in all: the store page, the app's URL, the review page and the follow link.
  EXPECT_EQ(opened().size(), 4u);
}

TEST_F(MoreApps, MailSheetsComeAfterThePassAndOnlyWhenMailCanBeSent) {
  show();
  tap(viewTagged(3221));  // feedback
  EXPECT_TRUE(gateUp()) << "the gate, not yet the mail";
  passGate();
  auto composer =
      std::dynamic_pointer_cast<host::MailComposer>(controller().viewController()->presentedViewController());
  ASSERT_TRUE(composer);
  std::string appTitle;
  // With no shared config the title stays empty, and the subject ends with the prefix.
  if (QFConfigDefaults* config = QFConfigDefaults::sharedInstance())
    appTitle = config->getString("APP_TITLE");
  EXPECT_EQ(composer->mail().subject, "Game Feedback - " + appTitle);
  EXPECT_EQ(composer->mail().body, "Hi Quillfen!");
  EXPECT_EQ(composer->mail().recipients, (std::vector<std::string>{MoreAppsList::kSupportMailAddress}));
  tap(controller().window()->viewWithIdentifier("mailCancel"));
  wait(0.5);
  EXPECT_FALSE(controller().viewController()->presentedViewController())
      << controller().viewController()->presentedViewController()->runtimeClassName();
  // Cancelling the mail dismisses the composer after 0.5 s and opens no URL.
  EXPECT_TRUE(opened().empty());

  // The built-in suggestion tile writes a suggestion.
  tap(screen->addIconButtons[14]);
  passGate();
  composer =
      std::dynamic_pointer_cast<host::MailComposer>(controller().viewController()->presentedViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->mail().subject, "New App Suggestion from " + appTitle);
  tap(controller().window()->viewWithIdentifier("mailCancel"));
  wait(0.5);

  // With mail unavailable, tapping feedback raises no gate and only logs.
  host::MailComposer::setCanSendMail(false);
  testsupport::LogCapture log;
  tap(viewTagged(3221));
  EXPECT_FALSE(gateUp());
  EXPECT_TRUE(log.contains("cannot send mail"));
}

TEST_F(MoreApps, DownloadedTilesOpenOnlyWebLinksAndReviewTiles) {
  host::Application::shared()->setOpenableSchemes({"someapp"});
  // Three downloaded items: a file link, a web link whose scheme is openable but is no app of the
  // family, and a review tile.
  host::Value list = host::Value(host::Value::List{
      host::Value(host::Value::Dictionary{{"image_url", host::Value("https://x/qfcs_icon_app01.png")},
                                          {"item_link", host::Value("file:///etc/passwd")},
                                          {"app_identifier", host::Value("qfcobbitapp01")}}),
      host::Value(host::Value::Dictionary{{"image_url", host::Value("https://x/qfcs_icon_app05.png")},
                                          {"item_link", host::Value("https://www.quillfen.com/five")},
                                          {"app_identifier", host::Value("someapp")}}),
      host::Value(host::Value::Dictionary{{"image_url", host::Value("https://x/qfcs_icon_suggesttext.png")},
                                          {"item_link", host::Value("https://x")},
                                          {"app_identifier", host::Value("review")}}),
  });
  // The list is loaded directly; show() keeps it because iconArray is no longer empty.
  send("customeLoaderTest:", {list});
  show();
  testsupport::LogCapture log;
  tap(screen->addIconButtons[0]);  // not installed, and its page is no web link
  passGate();
  EXPECT_TRUE(log.contains("is not a web link"));
  tap(screen->addIconButtons[1]);  // "installed", but not an app of the family: its page
  passGate();
  tap(screen->addIconButtons[2]);  // a downloaded review tile
  passGate();
  EXPECT_EQ(opened(),
            (std::vector<std::string>{"https://www.quillfen.com/five", CollectionScreen::reviewPageURL()}));
}

TEST(MoreAppsIcons, ATabletRedrawsA98PointIconTo196By219) {
  auto red = host::Image::fromData(solidPng(98, 98, {255, 0, 0, 255}));
  ASSERT_TRUE(red);
  // The 98-point square scales by 2, the smaller of 196/98 and 219/98 (about 2.23). It is drawn
  // 196x196 and centred in the 219 height: (219-196)/2 = 11.5.
  auto drawn = AppItem::imageByScalingProportionallyToSize(host::Size{196, 219}, red);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->pixelWidth(), 196);
  EXPECT_EQ(drawn->pixelHeight(), 219);
  // Alpha of pixel (x, y) in the 196-pixel-wide RGBA buffer.
  auto alpha = [&](int x, int y) { return drawn->pixels()[(std::size_t(y) * 196 + x) * 4 + 3]; };
  // Drawn 196 x 196 from y 11.5: rows 0-10 and 208-218 stay clear.
  EXPECT_EQ(alpha(98, 10), 0);
  EXPECT_EQ(alpha(98, 12), 255);
  EXPECT_EQ(alpha(98, 206), 255);
  EXPECT_EQ(alpha(98, 208), 0);
  EXPECT_EQ(alpha(0, 100), 255);
  EXPECT_EQ(alpha(195, 100), 255);
  // A wide image is centred across instead.
  auto wide = AppItem::imageByScalingProportionallyToSize(
      host::Size{100, 100}, host::Image::fromData(solidPng(50, 100, {0, 0, 255, 255})));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->pixels()[(50 * 100 + 10) * 4 + 3], 0);
  EXPECT_EQ(wide->pixels()[(50 * 100 + 50) * 4 + 3], 255);
  testsupport::LogCapture log;
  // A null image gives no result and logs the failure.
  EXPECT_FALSE(AppItem::imageByScalingProportionallyToSize(host::Size{10, 10}, nullptr));
  EXPECT_TRUE(log.contains("could not scale image"));
}

TEST_F(MoreApps, AMissingIconShowsThePlaceholderUntilItsDownloadEnds) {
  // /fail.png answers 404, /text.png answers text that is not a picture, and every other path gets
  // a green 98x98 PNG.
  testsupport::TestHttpServer server([&](const testsupport::RecordedRequest& r) {
    testsupport::CannedResponse answer;
    if (r.path == "/fail.png") answer.status = 404;
    answer.body = r.path == "/text.png" ? std::string("no picture") : solidPng(98, 98, {0, 160, 0, 255});
    return answer;
  });
  ASSERT_TRUE(server.started());
  host::setFetchTransfer([&](const host::FetchRequest& request) {
    host::FetchRequest local = request;
    local.url = server.url(request.url.substr(std::string("https://icons.example").size()));
    local.allowPlainHttp = true;
    return host::curlTransfer(local);
  });
  struct Case {
    const char* path;
    bool image;    // the button ends with the downloaded image
    bool emptied;  // the button ends with no image at all
  } cases[] = {{"/ok.png", true, false}, {"/text.png", false, true}, {"/fail.png", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto item = std::make_shared<AppItem>();
    // Adds the path without its leading slash, e.g. "qfcs_icon_missingok.png".
    item->fileName = std::string("qfcs_icon_missing") + (c.path + 1);
    item->imageUrl = std::string("https://icons.example") + c.path;
    auto button = item->fetchImage();
    auto placeholder = host::Image::named("qfcs_icon_placeholder.png");
    EXPECT_EQ(button->currentImage(), placeholder);
    EXPECT_EQ(button->frame().size.width, placeholder->size().width);
    ASSERT_TRUE(item->asynchImage);
    EXPECT_TRUE(item->asynchImage->workInProgress);
    testsupport::LogCapture log;
    // Lets the download finish in the background; one frame then delivers the result to the
    // button.
    host::RunLoop::main().waitForBackground();
    frames(1);
    EXPECT_FALSE(item->asynchImage->workInProgress);
    // A downloaded image fades in: nearly transparent at first, fully opaque after a second.
    if (c.image) {
      EXPECT_TRUE(log.contains("internet image is ready!! with tag 0"));
      EXPECT_EQ(button->currentImage()->pixelWidth(), 98);
      EXPECT_LT(button->presentationAlpha(), 0.1f);
      wait(1.0);
      EXPECT_FLOAT_EQ(button->presentationAlpha(), 1);
    }
    // An answer that is no picture leaves the button with no image.
    if (c.emptied) {
      EXPECT_FALSE(button->currentImage());
    }
    // A 404 keeps the placeholder and logs the failure.
    if (!c.image && !c.emptied) {
      EXPECT_EQ(button->currentImage(), placeholder);
      EXPECT_TRUE(log.contains("Connection failed! Error - "));
    }
  }
}

TEST_F(MoreApps, TheShownScreenIsDrawnWithAGoldStar) {
  host::Application::shared()->setOpenableSchemes({"qfcobbitapp01"});
  show();
  auto scroll = screen->sV.lock();
  // Scrolled to the top so the first row of stars is in the picture.
  scroll->setContentOffset(host::Point{0, 0});
  frames(1);
  const std::string path = home.file("more_apps.png");
  ASSERT_TRUE(launcher->writeScreenshot(path));
  // Copies the picture out when PAWCLINIC_SCREEN_SHOTS names a folder.
  if (const char* folder = std::getenv("PAWCLINIC_SCREEN_SHOTS"))
    std::ofstream(std::string(folder) + "/more_apps.png", std::ios::binary)
        << testsupport::TempDir::read(path);
  const std::string png = testsupport::TempDir::read(path);
  host::DecodedImage image;
  ASSERT_TRUE(host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image));
  // A point of the window, 2 pixels a point.
  auto pixel = [&](host::Point p) {
    std::size_t at = (std::size_t(p.y * 2) * image.width + std::size_t(p.x * 2)) * 4;
    return std::array<int, 3>{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
  };
  // Colours match if every channel is within 1.
  auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 1) return false;
    return true;
  };
  // The button's centre in window coordinates, taken from its bounds.
  auto middle = [](const std::shared_ptr<host::Button>& b) {
    return b->convertPointToView(host::Point{b->bounds().midX(), b->bounds().midY()}, nullptr);
  };
  // Star 0 belongs to the app whose scheme is openable, star 1 to one that is not.
  host::Point gold = middle(screen->starButtons[0]);
  host::Point grey = middle(screen->starButtons[1]);
  EXPECT_TRUE(near(pixel(gold), {0xff, 0xb8, 0x44}))
      << pixel(gold)[0] << "," << pixel(gold)[1] << "," << pixel(gold)[2];
  EXPECT_FALSE(near(pixel(grey), {0xff, 0xb8, 0x44})) << "the star of an app that is not installed";
}

// Has no SetUp of its own, so the test launches with the tablet profile itself.
class MoreAppsOnATablet : public AppTest {};

TEST_F(MoreAppsOnATablet, TheLargeLayout) {
  CommandLine options;
  options.device = host::DeviceProfile::tablet();
  ASSERT_TRUE(launch(options));
  ASSERT_TRUE(isTabletLayout);
  auto screen = controller().cS().objectAs<CollectionScreen>();
  ASSERT_TRUE(screen);
  host::sendMessage(controller().cS(), "doOfflineVersion");
  float w = screen->size.width / 2;
  // The suggestion tile (the last) has no star.
  ASSERT_EQ(screen->starButtons.size(), 14u);
  // Samples corner tiles: x is column*200+77 and y is row*304+482. For j = 13: column 1 and row 4
  // give x 277 and y 1698. Tile 14 has no star to check.
  for (std::size_t j : {0u, 4u, 13u, 14u}) {
    SCOPED_TRACE(j);
    host::Rect frame = screen->addIconButtons[j]->frame();
    EXPECT_FLOAT_EQ(frame.minX(), float(j % 3) * 200 + 77);
    EXPECT_FLOAT_EQ(frame.minY(), float(j / 3) * 304 + 482);
    if (j < 14) {
      EXPECT_FLOAT_EQ(screen->starButtons[j]->center().y, frame.midY() - 142);
    }
  }
  float bottom = screen->addIconButtons.back()->frame().maxY();
  EXPECT_EQ(screen->collectionView->viewWithTag(6731)->center(), (host::Point{w, bottom + 45 + 949.2f}));
  EXPECT_EQ(screen->collectionView->viewWithTag(45534)->center(), (host::Point{w, 200}));
  EXPECT_EQ(screen->collectionView->viewWithTag(9122)->center().x, w + 160);
  EXPECT_EQ(screen->tmpLabel2->center().x, w);
  auto scroll = screen->sV.lock();
  // The scroll view is 15 points shorter than the screen.
  EXPECT_FLOAT_EQ(scroll->frame().size.height, screen->size.height - 15);
  EXPECT_EQ(scroll->contentOffset(), (host::Point{0, 200}));

  controller().qfColScrBtnPressed(host::Value());
  // 90 frames, 1.5 s, are enough for the whole slide.
  frames(90);
  EXPECT_FLOAT_EQ(screen->collectionView->presentationTransform().ty, 0) << "slid all the way up";
  scroll->setContentOffset(host::Point{0, 0});
  frames(1);
  EXPECT_EQ(scroll->contentOffset(), (host::Point{0, 0}));
  if (const char* folder = std::getenv("PAWCLINIC_SCREEN_SHOTS")) {
    EXPECT_TRUE(launcher->writeScreenshot(std::string(folder) + "/more_apps_tablet.png"));
  }
}
