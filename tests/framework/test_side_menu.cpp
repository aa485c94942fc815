// The side menu: remote vote texts and restored choices, the vote request with its exact query,
// "sent" only after the maker's site has the votes, a failed send that can be repeated, the
// vote-help prompt over the menu, the countdown and its tooltip, the icon that arrives later, and
// the review page and support mail behind the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "HangLimit.h"
#include "LogCapture.h"
#include "WidgetFixture.h"
#include "framework/DeviceType.h"
#include "framework/FrameworkNotifications.h"
#include "framework/SideMenuViewController.h"
#include "framework/VoteHelpPromptViewController.h"

namespace {

using Gate = ParentalGateViewController;
using Menu = SideMenuViewController;

// The device identifier is fixed to "iPhone10,3", so the vote query's device name is always
// "iPhone X". Every request is routed to the local server.
class SideMenu : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    DeviceType::setMachineIdentifierSource([] { return std::string("iPhone10,3"); });
    // Routing to a server that failed to start would send the menu's requests nowhere, so the test
    // stops here.
    ASSERT_TRUE(server.started());
    routeTo(server);
  }
  void TearDown() override {
    // An empty function puts back the normal identifier source.
    DeviceType::setMachineIdentifierSource({});
    WidgetTest::TearDown();
  }

  // The menu from the root, as the widget opens it, with the remote values given.
  std::shared_ptr<Menu> open(const std::map<std::string, std::string>& more = {}) {
    // The widget is enabled with "0.5" and the given remote values. showSideMenu: with a nil value
    // presents from the root. The menu is the top controller of the navigation controller the root
    // presents. When that is missing, an expectation fails and null is returned.
    enableWidget("0.5", more);
    host::sendMessage(manager(), "showSideMenu:", {host::Value()});
    settle();
    auto navigation = presentedBy<host::NavigationController>(root);
    EXPECT_TRUE(navigation);
    return navigation ? std::dynamic_pointer_cast<Menu>(navigation->topViewController()) : nullptr;
  }

  // answers holds one character per row. 'y' presses the row's Yes button and any other character
  // presses No. Rows count from 1, so row r reads answers[r - 1].
  void answerAll(const char* answers) {
    for (int row = 1; row <= 3; ++row)
      press("voteItem" + std::to_string(row) + (answers[row - 1] == 'y' ? "YesButton" : "NoButton"));
  }

  // False when the identifier is not a button, as well as when the button is not selected.
  bool selected(const std::string& identifier) {
    auto b = std::dynamic_pointer_cast<host::Button>(find(identifier));
    return b && b->isSelected();
  }
  // Dereferences the result of find, so the identifier must exist on screen.
  bool hidden(const std::string& identifier) { return find(identifier)->isHidden(); }

  // rfind with position 0 tests for a prefix. The query string is part of path, so only submit
  // requests are kept, whatever their parameters.
  std::vector<testsupport::RecordedRequest> votes() {
    std::vector<testsupport::RecordedRequest> out;
    for (auto& r : server.requests())
      if (r.path.rfind("/tuckbox_vote_submit.php", 0) == 0) out.push_back(r);
    return out;
  }

  // Read on the server's thread under mutex for each request. A test changes it under the same
  // lock once requests may be in flight.
  int status = 200;
  std::mutex mutex;
  // Every request gets the current status, a matching reason and the body "ok".
  testsupport::TestHttpServer server{[this](const testsupport::RecordedRequest&) {
    std::lock_guard<std::mutex> lock(mutex);
    testsupport::CannedResponse answer;
    answer.status = status;
    answer.reason = status == 200 ? "OK" : "Server Error";
    answer.body = "ok";
    return answer;
  }};
};

}  // namespace

// Remote items are split on commas, and only the first three fill rows. Rows with no remote text
// keep their default label. The log has one "voteItemLabel: " line for each remote label used: 2
// for two items, 3 for five, none when the value is empty.
TEST_F(SideMenu, RemoteTextsFillAtMostThreeRows) {
  struct Case {
    const char* items;
    std::vector<std::string> labels;
    int printed;  // "voteItemLabel: " lines
  } cases[] = {
      {"Dogs,Cats", {"Dogs", "Cats", "Play with a friend?"}, 2},
      {"A,B,C,D,E", {"A", "B", "C"}, 3},
      {"", {"More animals to care for?", "A dress-up game?", "Play with a friend?"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    testsupport::LogCapture log;
    auto menu = open({{"qfwidget_vote_items", c.items}});
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->voteItems.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->voteItems[i].label->text(), c.labels[i]);
    int printed = 0;
    // The prefix test gives a bool, which adds 0 or 1.
    for (const std::string& line : log.lines()) printed += line.rfind("voteItemLabel: ", 0) == 0;
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(menu->launchAppTitleLabel->text(), "Mud Whistle");
    // Closed without animation and settled, so the next case opens over a bare root.
    menu->dismiss(false);
    settle();
  }
}

// Stored choices use the launch app as a key prefix. 2 means Yes, 1 means No, and a missing key
// leaves both buttons off. The stored sent flag restores the sent state: submit selected, "sent"
// label shown, bottom tooltip button hidden. The "otherapp_" key is ignored while the launch app
// is mudwhistle.
TEST_F(SideMenu, StoredChoicesAndTheSentFlagAreRestoredPerLaunchApp) {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setInteger("mudwhistle_voteItem1Key", 2);
  defaults.setInteger("mudwhistle_voteItem3Key", 1);
  defaults.setBool("mudwhistle_submitButtonPressedKey", true);
  defaults.setInteger("otherapp_voteItem2Key", 2);
  auto menu = open();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(selected("voteItem1YesButton"));
  EXPECT_FALSE(selected("voteItem1NoButton"));
  EXPECT_FALSE(selected("voteItem2YesButton"));
  EXPECT_FALSE(selected("voteItem2NoButton"));
  EXPECT_TRUE(selected("voteItem3NoButton"));
  EXPECT_TRUE(selected("submitVoteButton"));
  EXPECT_TRUE(hidden("submitVoteLabel"));
  EXPECT_FALSE(hidden("voteSentLabel"));
  EXPECT_TRUE(hidden("toolTipBottomItemButton"));
  menu->dismiss(false);
  settle();
  // A new next app starts a fresh vote.
  menu = open({{"qfwidget_launch_app", "otherapp"}});
  EXPECT_TRUE(selected("voteItem2YesButton"));
  EXPECT_FALSE(selected("voteItem1YesButton"));
  EXPECT_FALSE(selected("submitVoteButton"));
}

// Yes stores 2 and No stores 1 under the row's key. Only the latest button of the pair is
// selected.
TEST_F(SideMenu, VotesAreStoredAndATagOutsideTheRowsIsIgnored) {
  auto menu = open();
  testsupport::LogCapture log;
  press("voteItem2YesButton");
  EXPECT_TRUE(log.contains("Got VoteYes pressed from tag: 2"));
  EXPECT_EQ(host::UserDefaults::standard().integerForKey("mudwhistle_voteItem2Key"), 2);
  press("voteItem2NoButton");
  EXPECT_EQ(host::UserDefaults::standard().integerForKey("mudwhistle_voteItem2Key"), 1);
  EXPECT_TRUE(selected("voteItem2NoButton"));
  EXPECT_FALSE(selected("voteItem2YesButton"));

  // A button whose tag is outside 1 to 3 is sent straight to the action. No key may be written for
  // it, and tag 4 is logged as ignored.
  auto stray = std::make_shared<host::Button>();
  for (int tag : {0, 4, -1}) {
    stray->setTag(tag);
    host::sendMessage(host::Value(menu), "voteYesButtonPressedWithSender:", {host::Value(stray)});
    EXPECT_FALSE(host::UserDefaults::standard().hasKey("mudwhistle_voteItem" + std::to_string(tag) + "Key"));
  }
  EXPECT_TRUE(log.contains("no vote row 4; ignored"));
}

// "A b" contains a space, to check that the options are percent-encoded.
TEST_F(SideMenu, ASubmissionSendsTheExactQueryAndShowsSentOnlyAfterTheAnswer) {
  auto menu = open({{"qfwidget_vote_items", "A b,B,C"}});
  answerAll("yny");
  testsupport::LogCapture log;
  press("submitVoteButton");
  EXPECT_TRUE(log.contains("Submit vote button pressed"));
  // While sending, the in-progress button and spinner show and the submit button is at alpha 0.
  // Nothing is stored until the server has answered.
  EXPECT_FALSE(hidden("submitVoteButtonInProgress"));
  EXPECT_FALSE(hidden("submitVoteInProgressActivitySpinner"));
  EXPECT_FLOAT_EQ(find("submitVoteButton")->alpha(), 0);
  EXPECT_FALSE(host::UserDefaults::standard().boolForKey("mudwhistle_submitButtonPressedKey"))
      << "nothing is stored before the site has the votes";
  deliver();
  auto sent = votes();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  // The query is pinned byte for byte. Each option and each result is followed by a comma, "yny"
  // gives 2,1,2, and the device and bundle fields follow exactly as written.
  EXPECT_EQ(sent[0].path,
            "/tuckbox_vote_submit.php?voteOptions=A%20b,B,C,voteResult=2,1,2,?type=iPhone%20Xbundle=com."
            "hollyvet.pawclinic");
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("mudwhistle_submitButtonPressedKey"));
  // The answer has already arrived, yet the in-progress state lasts until 1.5 s after the press:
  // it still shows at 1.0 s and is gone at 1.5 s.
  tick(1.0);
  EXPECT_FALSE(hidden("submitVoteButtonInProgress")) << "sending shows for at least 1.5 s";
  tick(0.5);
  EXPECT_TRUE(hidden("submitVoteButtonInProgress"));
  EXPECT_TRUE(hidden("submitVoteInProgressActivitySpinner"));
  EXPECT_FLOAT_EQ(find("submitVoteButton")->alpha(), 1);
  EXPECT_TRUE(selected("submitVoteButton"));
  EXPECT_TRUE(hidden("submitVoteLabel"));
  EXPECT_FALSE(hidden("voteSentLabel"));
  auto names = eventNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "widgetVoteSubmitted"), names.end());

  // A second press sends nothing and toggles the vote tooltip.
  press("submitVoteButton");
  EXPECT_FALSE(hidden("toolTipVoteItem"));
  press("submitVoteButton");
  EXPECT_TRUE(hidden("toolTipVoteItem"));
  // Changing a choice afterwards stores it and sends nothing.
  press("voteItem1NoButton");
  EXPECT_EQ(host::UserDefaults::standard().integerForKey("mudwhistle_voteItem1Key"), 1);
  deliver();
  EXPECT_EQ(votes().size(), 1u);
}

// A 500 answer is a failure. After the 1.5 s minimum the menu is back to ready: submit not
// selected, its label shown, "sent" hidden, and no sent flag stored.
TEST_F(SideMenu, AFailedSendGoesBackToReadyAndCanBeRepeated) {
  status = 500;
  open();
  answerAll("nnn");
  testsupport::LogCapture log;
  press("submitVoteButton");
  deliver();
  tick(1.5);
  EXPECT_TRUE(log.contains("The votes could not be sent"));
  EXPECT_TRUE(hidden("submitVoteButtonInProgress"));
  EXPECT_FALSE(selected("submitVoteButton"));
  EXPECT_FALSE(hidden("submitVoteLabel"));
  EXPECT_TRUE(hidden("voteSentLabel"));
  EXPECT_FALSE(host::UserDefaults::standard().boolForKey("mudwhistle_submitButtonPressedKey"));

  {
    // The server's thread reads status, so it changes under the same lock.
    std::lock_guard<std::mutex> lock(mutex);
    status = 200;
  }
  // The first press starts a send. The second arrives while that send is running and must add
  // nothing, so exactly two requests exist overall, and the repeat carries "nnn" as 1,1,1.
  press("submitVoteButton");
  press("submitVoteButton");  // while sending: nothing more
  deliver();
  tick(1.5);
  auto sent = votes();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].path.find("voteResult=1,1,1,"), std::string::npos);
  EXPECT_FALSE(hidden("voteSentLabel"));
}

// With row 2 unanswered, submit presents the vote help full screen over the menu. It marks the
// help as shown and writes no sent key at all.
TEST_F(SideMenu, AnIncompleteVoteShowsTheVoteHelpOverTheMenu) {
  auto menu = open();
  press("voteItem1YesButton");
  press("voteItem3NoButton");
  std::size_t observers =
      host::NotificationCenter::defaultCenter().observerCount(WidgetTimerUpdatedNotification());
  press("submitVoteButton");
  auto prompt = presentedBy<VoteHelpPromptViewController>(menu);
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->modalPresentationStyle(), host::ModalPresentationStyle::OverFullScreen);
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("voteFtueWasShown"));
  EXPECT_FALSE(host::UserDefaults::standard().hasKey("mudwhistle_submitButtonPressedKey"));
  settle();
  // An unchanged observer count shows the menu was neither dismissed nor stopped listening for
  // timer updates.
  EXPECT_EQ(host::NotificationCenter::defaultCenter().observerCount(WidgetTimerUpdatedNotification()),
            observers)
      << "the menu stays on screen and keeps listening";
  // Accepting closes the help and sends nothing; only the help's analytics event is recorded.
  press("acceptButton");
  settle();
  deliver();
  EXPECT_TRUE(votes().empty());
  auto names = eventNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "widgetShowVoteHelpFTUE"), names.end());
}

// The timer label copies the manager's string and is white while counting. The launch icon shows
// the top tooltip, which bobs by 3 points, so it is halfway at 0.5 s.
TEST_F(SideMenu, TheCountdownTurnsGreenAndTheTopTooltipThenClosesTheMenu) {
  TuckboxManager::shared()->widgetSecondsRemainingString = "2:00:00";
  auto menu = open();
  EXPECT_EQ(menu->timerLabel->text(), "2:00:00");
  EXPECT_EQ(menu->timerLabel->textColor(), host::Color::white());
  press("launchAppIconButton");
  EXPECT_FALSE(hidden("toolTipTopItem"));
  tick(0.5);
  EXPECT_FLOAT_EQ(find("toolTipTopItem")->presentationTransform().ty, 1.5f) << "bobbing down by 3";
  press("toolTipTopItemButton");
  EXPECT_TRUE(hidden("toolTipTopItem"));

  // Once the string reads "Launched!" the label turns green, and the icon closes the menu with no
  // tooltip. A zero-length tick is enough, since the close has no animation.
  TuckboxManager::shared()->widgetSecondsRemainingString = "Launched!";
  host::NotificationCenter::defaultCenter().post(WidgetTimerUpdatedNotification());
  EXPECT_EQ(menu->timerLabel->textColor(), host::Color::green());
  press("launchAppIconButton");
  EXPECT_TRUE(hidden("toolTipTopItem"));
  tick(0);
  EXPECT_FALSE(root->presentedViewController()) << "closed at once, without animation";
}

// The bottom info button shows and hides the bottom tooltip together with its button, and hiding
// sets alpha to 0. Opening one tooltip hides the other, and a vote hides both.
TEST_F(SideMenu, TooltipsToggleAndHideEachOther) {
  open();
  press("bottomInfoButton");
  EXPECT_FALSE(hidden("toolTipBottomItem"));
  EXPECT_FALSE(hidden("toolTipBottomItemButton"));
  press("bottomInfoButton");
  EXPECT_TRUE(hidden("toolTipBottomItem"));
  EXPECT_FLOAT_EQ(find("toolTipBottomItem")->alpha(), 0);
  press("launchAppIconButton");
  press("bottomInfoButton");
  EXPECT_TRUE(hidden("toolTipTopItem"));
  EXPECT_TRUE(hidden("toolTipTopItemButton"));
  EXPECT_FALSE(hidden("toolTipBottomItem"));
  press("voteItem1YesButton");  // a vote hides the top and bottom tooltips
  EXPECT_TRUE(hidden("toolTipBottomItem"));
}

TEST_F(SideMenu, TheIconFadesInWhenItsDownloadArrives) {
  // The icon server answers once the test lets it.
  std::mutex gateMutex;
  std::condition_variable opened;
  bool release = false;
  testsupport::TestHttpServer icons([&](const testsupport::RecordedRequest&) {
    std::unique_lock<std::mutex> lock(gateMutex);
    // The predicate is checked before waiting, so a notify that comes before the wait is not lost.
    opened.wait_for(lock, testsupport::kHangLimit, [&] { return release; });
    testsupport::CannedResponse answer;
    answer.body = solidPng(30, 30, {250, 200, 0, 255});
    return answer;
  });
  routeTo(icons);
  // The icon name comes from the launch app. No image is shown until the held download is
  // answered.
  auto menu = open();
  EXPECT_EQ(menu->iconString, "icon_mudwhistle.png");
  EXPECT_FALSE(menu->launchAppIconButton->imageView()->image());
  {
    // release is written under gateMutex because the server's thread reads it in the wait
    // predicate.
    std::lock_guard<std::mutex> lock(gateMutex);
    release = true;
  }
  opened.notify_all();
  deliver();
  ASSERT_TRUE(menu->launchAppIconButton->imageView()->image());
  // The image arrives almost transparent and fades to full alpha over 0.5 s.
  EXPECT_LT(menu->launchAppIconButton->imageView()->presentationAlpha(), 0.05f);
  tick(0.5);
  EXPECT_FLOAT_EQ(menu->launchAppIconButton->imageView()->presentationAlpha(), 1);
}

// Only the "itms-apps" scheme opens, so the review link goes through the platform.
TEST_F(SideMenu, ReviewAndMailWaitForTheirOwnPass) {
  setRemote({});
  auto menu = open();
  host::Application::shared()->setOpenableSchemes({"itms-apps"});
  press("reviewButton");
  tick(0.3);
  ASSERT_TRUE(presentedBy<Gate>(menu));
  // A pass notification posted after this gate was dismissed must open nothing: the review waits
  // for its own gate's pass.
  press("dismissButton");
  settle();
  host::NotificationCenter::defaultCenter().post(ParentalGatePassedNotification());
  EXPECT_TRUE(openedURLs().empty());
  press("reviewButton");
  settle();
  // "1985" passes the gate, after which the review page opens.
  type("1985");
  settle();
  EXPECT_EQ(openedURLs(), (std::vector<std::string>{"itms-apps://itunes.apple.com/app/id1234567"}));

  // Email also waits for a gate. Once it is passed, a composer opens with a fixed subject, body
  // and support address. Sending dismisses the composer and also opens a mailto link with the
  // subject and body percent-encoded (a space becomes %20 and a comma %2C).
  testsupport::LogCapture log;
  press("emailButton");
  EXPECT_TRUE(log.contains("launchEmail"));
  settle();
  EXPECT_FALSE(presentedBy<host::MailComposer>(menu)) << "the gate comes first";
  type("1985");
  settle();
  auto composer = presentedBy<host::MailComposer>(menu);
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->mail().subject, "Glossmere Feedback");
  EXPECT_EQ(composer->mail().body, "Hey Quillfen devs,");
  EXPECT_EQ(composer->mail().recipients, (std::vector<std::string>{MakerConstants::kSupportMailAddress}));
  press("mailSend");
  settle();
  EXPECT_TRUE(log.contains("Mail sent"));
  EXPECT_TRUE(log.contains("Dismiss"));
  EXPECT_FALSE(menu->presentedViewController());
  EXPECT_EQ(openedURLs().back(),
            "mailto:support@quillfen.com?subject=Glossmere%20Feedback&body=Hey%20Quillfen%20devs%2C");
  EXPECT_EQ(host::MailComposer::shownMails().size(), 1u);

  // When the device cannot send mail, passing the gate presents nothing and a log line is written
  // instead.
  host::MailComposer::setCanSendMail(false);
  log.clear();
  press("emailButton");
  settle();
  type("1985");
  settle();
  EXPECT_FALSE(menu->presentedViewController());
  EXPECT_TRUE(log.contains("cannot send mail"));
  // The openable schemes are shared, so they are cleared for the next test.
  host::Application::shared()->setOpenableSchemes({});
}

// Share closes the whole menu, and the menu stops observing the icon notification. Given a
// controller, showSideMenu: presents from that controller instead of the root. Pressing outside
// the menu closes it.
TEST_F(SideMenu, ShareClosesTheMenuAndAGivenControllerPresentsIt) {
  auto menu = open();
  std::size_t observers =
      host::NotificationCenter::defaultCenter().observerCount(MissingAppIconWasDownloadedNotification());
  press("shareButton");
  settle();
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_LT(
      host::NotificationCenter::defaultCenter().observerCount(MissingAppIconWasDownloadedNotification()),
      observers)
      << "a menu that goes stops listening";
  auto names = eventNames();
  EXPECT_EQ(names.back(), "SideMenuVshareButtonPressed");

  auto other = std::make_shared<host::ViewController>();
  ASSERT_TRUE(root->present(other, false));
  settle();
  host::sendMessage(manager(), "showSideMenu:", {host::Value(other)});
  EXPECT_TRUE(presentedBy<host::NavigationController>(other));
  settle();
  press("classicAppButton");
  EXPECT_EQ(eventNames().back(), "SideMenuVopenClassicApp");
  press("sideMenuOutside");
  settle();
  EXPECT_FALSE(other->presentedViewController());
}
