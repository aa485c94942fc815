// The consent, vote-help and companion-advert prompts: their overlays, placement and texts,
// what accepting stores and posts, and the pages, event request and store sheet that wait for a
// gate shown over the prompt.
#include <gtest/gtest.h>

#include <mutex>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "TestHttpServer.h"
#include "framework/FrameworkNotifications.h"
#include "framework/GDPRPromptViewController.h"
#include "framework/LadlewickAdvertViewController.h"
#include "framework/MakerConstants.h"
#include "framework/RemoteConfigManager.h"
#include "framework/VoteHelpPromptViewController.h"

namespace {

using Gate = ParentalGateViewController;

// Adds two helpers to the screen fixture: one presents a prompt from the root, and one gets
// through the parental gate that a prompt's page and try buttons raise. Both lean on the fixture's
// tick, press and type.
class PromptTest : public ScreenTest {
 protected:
  // The presentation is animated, so the 0.3-second tick lets it finish before the test inspects
  // the prompt. The same pointer is handed back so a test can present a prompt and keep it in one
  // line.
  template <class T>
  std::shared_ptr<T> presentFromRoot(std::shared_ptr<T> prompt) {
    EXPECT_TRUE(root->present(prompt, true));
    tick(0.3);
    return prompt;
  }
  // Passes the gate that prompt shows now, and lets everything that follows finish.
  void passGateOver(const std::shared_ptr<host::ViewController>& prompt, const char* year = "1985") {
    // The tick lets the gate's own presentation finish before the gate is looked up. The default
    // year of 1985 is one the gate accepts, while 2019 is refused, as VoteHelpPagesWaitForTheGate
    // shows. settle then runs whatever the pass started, such as opening a page, a request or a
    // dismissal.
    tick(0.3);
    ASSERT_TRUE(presentedBy<Gate>(prompt)) << "a gate over the prompt";
    type(year);
    settle();
  }
};

// gtest runs the constructor before SetUp, so the tablet flag is already set when the fixture
// builds its screen.
class TabletPromptTest : public PromptTest {
 protected:
  TabletPromptTest() { tablet = true; }
};

}  // namespace

// Accepting writes kGDPRAccepted at once and starts the dismissal. The accepted notification is
// posted only when the 0.3-second dismissal completes.
TEST_F(PromptTest, ConsentIsStoredBeforeTheDismissalAndPostedAfterIt) {
  PostCounter accepted(GDPRAcceptedNotification());
  auto prompt = presentFromRoot(std::make_shared<GDPRPromptViewController>());
  EXPECT_EQ(prompt->modalPresentationStyle(), host::ModalPresentationStyle::OverFullScreen);
  // The consent prompt's dimming sits in the root's view, not in the prompt's, at 0.45 alpha.
  EXPECT_EQ(DimOverlay::consentSlot()->superview(), root->view().get());
  EXPECT_FLOAT_EQ(DimOverlay::consentSlot()->alpha(), 0.45f);
  // Capture starts after the presentation, so the first captured line belongs to the accept press.
  testsupport::LogCapture log;
  press("acceptButton");
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("kGDPRAccepted"));
  EXPECT_TRUE(prompt->isBeingDismissed());
  // Splitting the 0.3 seconds into 0.29 and 0.01 pins the post to the end of the dismissal: there
  // are no posts after 0.29 and exactly one after the remaining 0.01.
  tick(0.29);
  EXPECT_EQ(accepted.count, 0);
  tick(0.01);
  EXPECT_EQ(accepted.count, 1);
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_EQ(log.lines().front(), "GDPRacceptButtonPressed");
  // The analytics event name differs from the logged line: it has no GDPR prefix.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"acceptButtonPressed"}));
}

// Each page waits for a pass of its own gate. A gate closed with dismissButton drops the page it
// was holding.
TEST_F(PromptTest, ConsentPagesOpenOnlyAfterTheirOwnPass) {
  auto prompt = presentFromRoot(std::make_shared<GDPRPromptViewController>());
  press("privacyButton");
  tick(0.3);
  ASSERT_TRUE(presentedBy<Gate>(prompt));
  press("dismissButton");  // closed unpassed: dropped
  settle();
  // A pass notification posted by hand after the drop must not open the dropped page, which shows
  // nothing is still waiting for it.
  host::NotificationCenter::defaultCenter().post(ParentalGatePassedNotification());
  EXPECT_TRUE(openedURLs().empty());

  testsupport::LogCapture log;
  press("termsButton");
  passGateOver(prompt);
  EXPECT_EQ(openedURLs(), (std::vector<std::string>{"https://www.quillfen.com/tuckbox_terms.php"}));
  // One press logs twice: once with the class name in front and once bare.
  EXPECT_TRUE(log.contains("GDPRPromptViewController - termsButtonPressed\n"));
  EXPECT_TRUE(log.contains("termsButtonPressed\n"));
  // Opening a page leaves the prompt presented over the root.
  EXPECT_EQ(presentedBy<GDPRPromptViewController>(root), prompt) << "the pages leave the prompt open";
  press("privacyButton");
  passGateOver(prompt);
  EXPECT_EQ(openedURLs().back(), "https://www.quillfen.com/tuckbox_privacy.php");
}

TEST_F(PromptTest, VoteHelpPlacesItsDialogAndFadesSlowly) {
  PostCounter accepted(GDPRAcceptedNotification());
  host::sendMessage(manager(), "showVoteHelpPrompt");
  auto prompt = presentedBy<VoteHelpPromptViewController>(root);
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->modalPresentationStyle(), host::ModalPresentationStyle::OverFullScreen);
  auto overlay = DimOverlay::voteHelpSlot();
  // The first subview is drawn first, so the overlay lies behind the dialog.
  EXPECT_EQ(prompt->view()->subviews().front(), overlay) << "behind the dialog in the prompt's own view";
  ASSERT_TRUE(prompt->dialogCenterLayoutConstraint);
  EXPECT_FLOAT_EQ(prompt->dialogCenterLayoutConstraint->constant(), 60);
  tick(0.3);
  // The dialog's centre is the window's vertical middle plus the constraint's constant: 60 points
  // on a phone.
  EXPECT_FLOAT_EQ(find("voteHelpDialog")->center().y, window->bounds().midY() + 60);
  EXPECT_TRUE(prompt->view()->transform().isIdentity());
  // presentationAlpha reads the value mid-animation, while alpha would already give the target.
  EXPECT_LT(overlay->presentationAlpha(), 0.45f);
  tick(0.6);
  EXPECT_FLOAT_EQ(overlay->presentationAlpha(), 0.45f);
  press("acceptButton");
  settle();
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_EQ(accepted.count, 0);
  // The key is absent, not false. Accepting here stores nothing.
  EXPECT_FALSE(host::UserDefaults::standard().hasKey("kGDPRAccepted"));
  EXPECT_TRUE(overlay->isHidden());
}

// On a tablet the dialog sits 80 points below the middle, and the whole view is scaled by 1.2.
TEST_F(TabletPromptTest, VoteHelpOnATablet) {
  host::sendMessage(manager(), "showVoteHelpPrompt");
  auto prompt = presentedBy<VoteHelpPromptViewController>(root);
  ASSERT_TRUE(prompt);
  tick(0.3);
  EXPECT_FLOAT_EQ(prompt->dialogCenterLayoutConstraint->constant(), 80);
  EXPECT_FLOAT_EQ(find("voteHelpDialog")->center().y, window->bounds().midY() + 80);
  EXPECT_EQ(prompt->view()->transform(), host::Transform::scale(1.2f, 1.2f));
}

TEST_F(PromptTest, VoteHelpPagesWaitForTheGate) {
  host::sendMessage(manager(), "showVoteHelpPrompt");
  auto prompt = presentedBy<VoteHelpPromptViewController>(root);
  tick(0.3);
  press("privacyButton");
  // The refused year leaves the page unopened, and dismissButton clears the screen before the
  // second try.
  passGateOver(prompt, "2019");  // too young: nothing
  EXPECT_TRUE(openedURLs().empty());
  press("dismissButton");
  settle();
  press("privacyButton");
  passGateOver(prompt);
  EXPECT_EQ(openedURLs(), (std::vector<std::string>{"https://www.quillfen.com/tuckbox_privacy.php"}));
}

// The advert reads its texts from the remote configuration when it loads. Its dimming is the slot
// it shares with the gate, placed in the root's view at a darker 0.55, and it is hidden again on
// dismissal.
TEST_F(PromptTest, TheAdvertShowsTheTextsOfItsLoadOverADarkerOverlay) {
  auto config = RemoteConfigManager::shared();
  config->configLadlewickAdvertTitleLabel = "Twenty games";
  host::sendMessage(manager(), "showLadlewickAdvert");
  auto advert = presentedBy<LadlewickAdvertViewController>(root);
  ASSERT_TRUE(advert);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"showLadlewickAdvert"}));
  // A change made after the load does not reach the label already filled.
  config->configLadlewickAdvertTitleLabel = "Changed later";
  tick(0.3);
  EXPECT_EQ(advert->titleLabel->text(), "Twenty games");
  EXPECT_EQ(advert->subTitleLabel->text(), config->configLadlewickAdvertSubTitleLabel);
  auto overlay = DimOverlay::gateAndAdvertSlot();
  EXPECT_EQ(overlay->superview(), root->view().get());
  EXPECT_FLOAT_EQ(overlay->alpha(), 0.55f);
  press("dismissButton");
  settle();
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_TRUE(overlay->isHidden());
}

TEST_F(PromptTest, TrySendsOneEventRequestAndThenOpensTheSheetAfterThePass) {
  testsupport::TestHttpServer server([](const testsupport::RecordedRequest&) {
    testsupport::CannedResponse answer;
    answer.body = "counted";
    return answer;
  });
  ASSERT_TRUE(server.started());
  // The maker's site is this server; everything else about the transfer is the real one.
  std::string site = "https://" + std::string(MakerConstants::kWebSiteHost);
  host::setFetchTransfer([&](const host::FetchRequest& request) {
    host::FetchRequest local = request;
    EXPECT_EQ(request.url.rfind(site, 0), 0u) << request.url;
    local.url = server.url(request.url.substr(site.size()));
    local.allowPlainHttp = true;
    return host::curlTransfer(local);
  });

  host::sendMessage(manager(), "showLadlewickAdvert");
  auto advert = presentedBy<LadlewickAdvertViewController>(root);
  tick(0.3);
  testsupport::LogCapture log;
  press("tryButton");
  tick(0.3);
  ASSERT_TRUE(presentedBy<Gate>(advert));
  // While the gate is over the advert, the shared dimming slot moves into the advert's view.
  EXPECT_EQ(DimOverlay::gateAndAdvertSlot()->superview(), advert->view().get());
  press("dismissButton");  // no pass: nothing is sent or opened
  settle();
  // Waiting for background work makes sure any request started despite the dismissed gate would
  // have reached the server before the empty check.
  host::RunLoop::main().waitForBackground();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(host::StoreSheet::requestedIdentifiers().empty());

  press("tryButton");
  passGateOver(advert);
  host::RunLoop::main().waitForBackground();
  // The server's answer is awaited first. settle then runs the completion that logs the body
  // "counted", dismisses the advert and presents the store sheet.
  ASSERT_TRUE(server.waitForAnswered(1));
  settle();
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/ladlewick_event.php?type=tryButtonPressed");
  EXPECT_TRUE(log.contains("tryButtonPressed\n"));
  EXPECT_TRUE(log.contains("counted\n"));

  auto sheet = presentedBy<host::StoreSheet>(root);
  ASSERT_TRUE(sheet) << "the sheet comes over the root once the advert has gone";
  EXPECT_EQ(sheet->itemIdentifier(), MakerConstants::kCompanionStoreItemIdentifier);
  EXPECT_EQ(host::StoreSheet::requestedIdentifiers(),
            (std::vector<std::string>{MakerConstants::kCompanionStoreItemIdentifier}));
  EXPECT_TRUE(DimOverlay::gateAndAdvertSlot()->isHidden()) << "no dimming is left behind";
  // The check covers every overlay tagged dimOverlay in the root, not just the shared slot.
  for (auto& v : root->view()->subviews()) {
    if (v->accessibilityIdentifier() == "dimOverlay") {
      EXPECT_TRUE(v->isHidden());
    }
  }
  auto events = eventNames();
  // Both presses record the event, including the one whose gate was closed unpassed, so the count
  // is 2 while only one request went out.
  EXPECT_EQ(std::count(events.begin(), events.end(), "LadlewickAdvertTryButtonPressed"), 2);
}

// The slot is process-wide, and the last view to load takes it. Loading the advert's view replaces
// the gate's overlay, so the gate's later appearance unhides the advert's overlay instead.
TEST_F(PromptTest, ShowingTheAdvertAfterTheGateMovesTheSharedSlot) {
  host::sendMessage(manager(), "showParentalGate");
  auto gate = presentedBy<Gate>(root);
  ASSERT_TRUE(gate);
  auto gateOverlay = DimOverlay::gateAndAdvertSlot();
  auto advert = std::make_shared<LadlewickAdvertViewController>();
  advert->view();
  EXPECT_NE(DimOverlay::gateAndAdvertSlot(), gateOverlay);
  // The gate's fade now acts on the advert's overlay.
  gate->viewWillAppear(false);
  EXPECT_FALSE(DimOverlay::gateAndAdvertSlot()->isHidden());
}
