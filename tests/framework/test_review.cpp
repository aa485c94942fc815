// Review prompts and their switches, the return to the foreground, and the advert switches and
// notifications, all sent by selector name. A review request is the platform's; the manager only
// asks for one.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "LogCapture.h"
#include "ScreenFixture.h"
#include "framework/FrameworkNotifications.h"

namespace {

class Review : public FrameworkTest {
 protected:
  // The set-up fetch is delivered so values come from the defaults list. The review count and the
  // title-scene flag that the resume rule reads are cleared.
  void SetUp() override {
    FrameworkTest::SetUp();
    RemoteConfigManager::shared();
    deliverFetches();
    host::ReviewRequest::reset();
    introSceneIsShowing = false;
  }
  void TearDown() override {
    // The flag is global and would otherwise carry into the next test.
    introSceneIsShowing = false;
    FrameworkTest::TearDown();
  }

  void setRemote(const std::map<std::string, std::string>& values) {
    host::RemoteConfig::shared().setActiveValues(values);
    RemoteConfigManager::shared()->updateConfigValues();
  }
  // These are the texts the configuration reads as booleans.
  static const char* flag(bool on) { return on ? "true" : "false"; }

  // Calls go by selector to the shared TuckboxManager, as the game makes them.
  host::Value send(const char* selector) {
    return host::sendMessage(host::sendClassMessage("TuckboxManager", "shared"), selector);
  }
  static int reviews() { return host::ReviewRequest::requestCount(); }
  static host::UserDefaults& defaults() { return host::UserDefaults::standard(); }
  // Removing these two keys restarts each case with no crumbs counted and the end scene unvisited.
  static void forget() {
    for (const char* key : {"kNumCrumbsAdded", "kHasReachedEndScene"}) defaults().removeObjectForKey(key);
  }
};

}  // namespace

// Every call adds one to kNumCrumbsAdded. From the seventh call on, each call also asks for a
// review, if the crumbs switch is on and either finishing once is not required or the end scene
// was reached. So ten calls ask on calls 7 to 10, four times, and six calls never ask.
TEST_F(Review, CrumbsAskForAReviewFromTheSeventhCallWhenTheRulesAllow) {
  struct Case {
    bool ensureCompleted, reachedEnd, crumbsSwitch;
    int calls, expected;
  } cases[] = {
      {true, false, true, 10, 0},    // the end scene was never reached
      {true, true, true, 10, 4},     // calls 7 to 10
      {false, false, true, 7, 1},    // no need to have finished once
      {false, false, false, 10, 0},  // the crumbs switch is off
      {false, false, true, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ensureCompleted << c.reachedEnd << c.crumbsSwitch << c.calls);
    forget();
    setRemote({{"tuckbox_ensure_completed_once_prior_to_review", flag(c.ensureCompleted)},
               {"enable_review_prompt_on_crumbs", flag(c.crumbsSwitch)}});
    if (c.reachedEnd) defaults().setBool("kHasReachedEndScene", true);
    host::ReviewRequest::reset();
    for (int i = 0; i < c.calls; ++i) send("addedCrumbs");
    EXPECT_EQ(reviews(), c.expected);
    EXPECT_EQ(defaults().integerForKey("kNumCrumbsAdded"), c.calls);
  }
}

TEST_F(Review, ACountAtTheLargestStoredValueStaysThereAndStillAsks) {
  forget();
  setRemote({{"tuckbox_ensure_completed_once_prior_to_review", "false"}, {"enable_review_prompt_on_crumbs", "true"}});
  // At the largest int64 the count stays put rather than wrapping, and since it is at least seven,
  // a review is still asked for.
  defaults().setInteger("kNumCrumbsAdded", std::numeric_limits<std::int64_t>::max());
  send("addedCrumbs");
  EXPECT_EQ(reviews(), 1);
  EXPECT_EQ(defaults().integerForKey("kNumCrumbsAdded"), std::numeric_limits<std::int64_t>::max());
}

TEST_F(Review, TheEndSceneQueryRecordsTheVisitAndNeverShowsAnAdvert) {
  // The end-scene query always answers false. It also records the visit and asks for a review
  // while the home-button switch is on.
  EXPECT_EQ(send("isInterstitialAdEnabled"), host::Value(false));
  EXPECT_TRUE(defaults().boolForKey("kHasReachedEndScene"));
  EXPECT_EQ(reviews(), 1) << "the home-button switch is on by default";
  // Now the crumbs rule lets the seventh call ask.
  for (int i = 0; i < 7; ++i) send("addedCrumbs");
  EXPECT_EQ(reviews(), 2);

  setRemote({{"enable_review_prompt_on_home_button", "false"}});
  EXPECT_EQ(send("isInterstitialAdEnabled"), host::Value(false));
  EXPECT_EQ(reviews(), 2);
  // showRatingPrompt asks even with the home-button switch turned off.
  send("showRatingPrompt");
  EXPECT_EQ(reviews(), 3);
}

// Going to the foreground logs, starts one fetch, and asks for a review only when the resume
// switch is on, the title scene is not showing, and either finishing once is not required or the
// end scene was reached.
TEST_F(Review, ReturningToTheForegroundRefreshesAndFollowsTheResumeRule) {
  struct Case {
    bool ensureCompleted, reachedEnd, onTitle, resumeSwitch;
    int expected;
  } cases[] = {
      {true, false, false, true, 0},  // never finished a visit
      {true, true, false, true, 1},  {false, false, false, true, 1},
      {true, true, true, true, 0},    // the title scene shows
      {true, true, false, false, 0},  // the resume switch is off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ensureCompleted << c.reachedEnd << c.onTitle << c.resumeSwitch);
    forget();
    std::map<std::string, std::string> values = {
        {"tuckbox_ensure_completed_once_prior_to_review", flag(c.ensureCompleted)},
        {"enable_review_prompt_on_resume", flag(c.resumeSwitch)}};
    setRemote(values);
    // The fetch reads this plist, so once delivered it changes the advert mode to "fresh" and
    // posts one widget status update.
    host::RemoteConfig::shared().setRemoteValuesPath(dir.file("remote.plist"));
    dir.write("remote.plist",
              "<plist version=\"1.0\"><dict><key>qfslide_advert_mode</key><string>fresh</string>"
              "</dict></plist>");
    if (c.reachedEnd) defaults().setBool("kHasReachedEndScene", true);
    introSceneIsShowing = c.onTitle;
    host::ReviewRequest::reset();
    std::size_t fetches = host::RemoteConfig::shared().fetchCount();
    PostCounter status(WidgetStatusUpdatedNotification());
    testsupport::LogCapture log;
    send("applicationWillEnterForeground");
    EXPECT_TRUE(log.contains("Application Will Enter Foreground"));
    EXPECT_EQ(reviews(), c.expected);
    EXPECT_EQ(host::RemoteConfig::shared().fetchCount(), fetches + 1);
    deliverFetches();
    EXPECT_EQ(status.count, 1) << "the fetch's completion re-reads the values and tells the widget";
    EXPECT_EQ(send("getDuzoveAdvertMode"), host::Value("fresh"));
    // The path is cleared so later cases and tests read no stale file.
    host::RemoteConfig::shared().setRemoteValuesPath("");
  }
}

// With the client removed, the foreground starts no fetch, yet the resume rule still asks once,
// because finishing once is not required.
TEST_F(Review, WithoutAClientTheResumeRuleStillApplies) {
  auto config = RemoteConfigManager::shared();
  config->configTuckboxEnsureCompletedOncePriorToReview = false;
  config->remoteConfig = nullptr;
  std::size_t fetches = host::RemoteConfig::shared().fetchCount();
  send("applicationWillEnterForeground");
  EXPECT_EQ(host::RemoteConfig::shared().fetchCount(), fetches);
  EXPECT_EQ(reviews(), 1);
}

TEST_F(Review, AdvertSwitchesAndNotifications) {
  // These are the answers given by the defaults alone.
  EXPECT_EQ(send("shouldShowRatingPromptOnReturnHomeButton"), host::Value(true));
  EXPECT_EQ(send("isInterstitialAdEnabledSetup"), host::Value(false));
  EXPECT_EQ(send("shouldShowInterstitialOnResume"), host::Value(false));
  // Each pass flips both switches in opposite directions. Both interstitial queries follow the
  // same interstitial key.
  for (bool on : {false, true}) {
    setRemote({{"banner_ads_enabled_for_non_paying_users_prod", flag(on)},
               {"interstitial_ads_enabled_for_non_paying_users_prod", flag(!on)}});
    EXPECT_EQ(send("isBannerAdsEnabled"), host::Value(on));
    EXPECT_EQ(send("isInterstitialAdsEnabledRemotely"), host::Value(!on));
    EXPECT_EQ(send("isInterstitialAdsEnabledRemotelyEndScene"), host::Value(!on));
  }
  PostCounter shown(ShowBannerAdsNotification()), hidden(HideBannerAdsNotification());
  // showBannerAds returns nil and posts. Every hideBannerAds posts, even when the banner is
  // already hidden, so two calls give two posts and no review is asked.
  EXPECT_TRUE(send("showBannerAds").isNil());
  send("hideBannerAds");
  send("hideBannerAds");
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(hidden.count, 2);
  EXPECT_EQ(reviews(), 0);
}
