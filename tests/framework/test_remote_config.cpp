// The remote-configuration manager: built-in values, one set-up per process, the update pass
// over every key and the fetch completion on the main run loop.
#include <gtest/gtest.h>

#include <thread>

#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "framework/FrameworkNotifications.h"

namespace {

// Each pass here works on the shared manager and the host's shared client, so values set by one
// pass persist until the next.
class RemoteConfiguration : public FrameworkTest {
 protected:
  // Runs one pass with these active values over the installed defaults.
  std::shared_ptr<RemoteConfigManager> passWith(const std::map<std::string, std::string>& values) {
    auto config = RemoteConfigManager::shared();
    host::RemoteConfig::shared().setActiveValues(values);
    config->updateConfigValues();
    return config;
  }

  // The observer is keyed by the address of the local counter so the same key removes it
  // afterwards. Only posts made during the action are counted.
  int countPosts(const std::string& name, const std::function<void()>& action) {
    int posts = 0;
    host::NotificationCenter::defaultCenter().addObserver(&posts, name, [&](const host::Notification&) { ++posts; });
    action();
    host::NotificationCenter::defaultCenter().removeObserver(&posts);
    return posts;
  }
};

}  // namespace

// A manager built directly has no client, so it holds only its built-in values. Optional values
// start unset, and texts and switches start at fixed values.
TEST_F(RemoteConfiguration, BuiltInValuesHoldUntilTheFirstRead) {
  RemoteConfigManager config;  // constructed without the set-up
  EXPECT_EQ(config.remoteConfig, nullptr);
  EXPECT_EQ(config.configDuzoveQFSlideAdvertMode, "glimmet");
  EXPECT_EQ(config.configLadlewickIntroSceneAdvertFilename, "lw_cornerad_1.png");
  EXPECT_EQ(config.configLadlewickAdvertTitleLabel, "22+ Games in 1 App");
  EXPECT_FALSE(config.configNotificationsEnabledForSubscribers);
  EXPECT_FALSE(config.configCrossPromoIconUrl);
  EXPECT_TRUE(config.configEnableReviewPromptOnResume);
  EXPECT_TRUE(config.configShowLadlewickAdvertInEndScene);
  EXPECT_FALSE(config.configTuckboxCrashlyticsEnabled);
  EXPECT_TRUE(config.notificationsFixedDaysArray.empty());
  EXPECT_EQ(config.configCrossPromoTargetUrl, "");
  // A pass without a client leaves the optional forms unset and the texts as they were.
  config.configQFWidgetIsEnabled = true;
  config.updateConfigValues();
  EXPECT_FALSE(config.configQFWidgetIsEnabled);
  EXPECT_EQ(config.configDuzoveQFSlideAdvertMode, "glimmet");
}

// shared builds the manager and fetches once per process. A second set-up on the shared instance,
// or a set-up on any other instance, neither fetches nor attaches the client.
TEST_F(RemoteConfiguration, SetUpRunsOncePerProcess) {
  auto first = RemoteConfigManager::shared();
  EXPECT_EQ(first, RemoteConfigManager::shared());
  EXPECT_EQ(first->remoteConfig, &host::RemoteConfig::shared());
  EXPECT_EQ(host::RemoteConfig::shared().fetchCount(), 1u);
  first->setupRemoteConfig();
  auto other = std::make_shared<RemoteConfigManager>();
  other->setupRemoteConfig();
  EXPECT_EQ(other->remoteConfig, nullptr);
  EXPECT_EQ(host::RemoteConfig::shared().fetchCount(), 1u);
  // The runtime face: shared and setupRemoteConfig by name.
  host::Value byName = host::sendClassMessage("RemoteConfigManager", "shared");
  EXPECT_EQ(byName.object(), first);
  host::sendMessage(byName, "setupRemoteConfig");
  EXPECT_EQ(host::RemoteConfig::shared().fetchCount(), 1u);
}

TEST_F(RemoteConfiguration, TheDefaultsListGivesEveryKeyAValue) {
  auto config = RemoteConfigManager::shared();
  const char* keys[] = {"notifications_enabled_for_subscribers", "enable_interstitial_on_resume",
                        "banner_ads_enabled_for_non_paying_users_prod", "interstitial_ads_enabled_for_non_paying_users_prod",
                        "configShowLadlewickAdvertInIntroSceneInsteadOfTuckbox", "configShowLadlewickAdvertInEndScene",
                        "configShowLadlewickPopupOnPlayPress", "configLadlewickIconShouldShowAppStoreDirectly",
                        "configLadlewickIntroSceneAdvertFilename", "configLadlewickEndSceneAdvertFilename",
                        "configLadlewickAdvertSubTitleLabel", "configLadlewickAdvertTitleLabel",
                        "enable_review_prompt_on_home_button", "enable_review_prompt_on_crumbs",
                        "enable_review_prompt_on_resume", "tuckbox_crashlytics_enabled", "tuckbox_analytics_enabled",
                        "tuckbox_ensure_completed_once_prior_to_review", "tuckbox_cross_promo_target_url",
                        "tuckbox_cross_promo_icon_url", "configLadlewickShowIconAdvertsAlways", "qfwidget_launch_app",
                        "qfwidget_next_app_launch_timestamp", "qfwidget_is_enabled", "tuckbox_apps",
                        "notifications_fixed_days", "qfwidget_vote_items", "qfslide_advert_mode",
                        "frostwhisker_menu_ad_1", "frostwhisker_menu_ad_2"};
  // A source of Default means the installed defaults list supplied the key; a missing key would
  // report otherwise.
  for (const char* key : keys)
    EXPECT_EQ(host::RemoteConfig::shared().configValue(key).source(), host::RemoteConfigValue::Source::Default) << key;
  // The defaults agree with the built-in values where those are set.
  RemoteConfigManager builtIn;
  EXPECT_EQ(config->configLadlewickAdvertSubTitleLabel, builtIn.configLadlewickAdvertSubTitleLabel);
  EXPECT_EQ(config->configFrostwhiskerChooseAd2Filename, builtIn.configFrostwhiskerChooseAd2Filename);
  // Defaults make these optionals set. The icon URL becomes an empty string, which is set rather
  // than unset, while the launch timestamp stays unset.
  EXPECT_EQ(config->configNotificationsEnabledForSubscribers, std::optional<bool>(true));
  EXPECT_EQ(config->configCrossPromoIconUrl, std::optional<std::string>(""));
  EXPECT_FALSE(config->configQFWidgetNextAppLaunchTimestamp);
}

// Lists are split on commas, and empty pieces are dropped. Nothing is trimmed, so "A, B" keeps the
// space in " B". A key with no value gives an empty list.
TEST_F(RemoteConfiguration, ListsSplitOnCommasDroppingEmptyPieces) {
  struct Case {
    std::optional<std::string> text;  // nothing: the key has no value at all
    std::vector<std::string> entries;
  } cases[] = {
      {"1,7,21", {"1", "7", "21"}},
      {"1,,7,", {"1", "7"}},
      {"", {}},
      {",,", {}},
      {"A, B", {"A", " B"}},
      {std::nullopt, {}},
  };
  auto config = RemoteConfigManager::shared();
  // Clearing the defaults makes the nullopt case a key with no value at all, rather than its
  // default.
  host::RemoteConfig::shared().setDefaults({});
  for (const Case& c : cases) {
    // Seeding "stale" proves each pass replaces the list, including when the result is empty.
    config->notificationsFixedDaysArray = {"stale"};
    config->voteItems = {"stale"};
    std::map<std::string, std::string> values;
    if (c.text) values = {{"notifications_fixed_days", *c.text}, {"qfwidget_vote_items", *c.text}};
    passWith(values);
    EXPECT_EQ(config->notificationsFixedDaysArray, c.entries) << c.text.value_or("(none)");
    EXPECT_EQ(config->voteItems, c.entries) << c.text.value_or("(none)");
  }
  // The fixed days reach the service manager's answer.
  passWith({{"notifications_fixed_days", "1,,7,"}});
  // The service manager answers from the fixed-days list: "1,,7," becomes {"1","7"}.
  EXPECT_EQ(host::sendMessage(host::sendClassMessage("TuckboxManager", "shared"), "dayOneNotificationsEnabled"),
            host::Value(host::Value::List{"1", "7"}));
}

// Timestamps must read wholly as a number. Surrounding spaces are accepted (" 42 " gives 42),
// while empty text, words or a trailing "abc" leave the value unset.
TEST_F(RemoteConfiguration, FormsOfTheValues) {
  struct Case {
    const char* timestamp;  // nullptr: no value
    std::optional<double> expected;
  } cases[] = {
      {"1700000000.5", 1700000000.5}, {" 42 ", 42.0}, {"", std::nullopt}, {"soon", std::nullopt},
      {"12abc", std::nullopt},        {nullptr, std::nullopt},
  };
  auto config = RemoteConfigManager::shared();
  host::RemoteConfig::shared().setDefaults({});
  for (const Case& c : cases) {
    std::map<std::string, std::string> values;
    if (c.timestamp) values["qfwidget_next_app_launch_timestamp"] = c.timestamp;
    passWith(values);
    EXPECT_EQ(config->configQFWidgetNextAppLaunchTimestamp, c.expected) << (c.timestamp ? c.timestamp : "(none)");
  }
  // "YES" reads as true and "0" as false. The advert mode then reaches the service manager's
  // getDuzoveAdvertMode.
  passWith({{"qfwidget_is_enabled", "YES"}, {"enable_review_prompt_on_resume", "0"}, {"qfslide_advert_mode", "slide"}});
  EXPECT_EQ(config->configQFWidgetIsEnabled, std::optional<bool>(true));
  EXPECT_FALSE(config->configEnableReviewPromptOnResume);
  EXPECT_EQ(config->configDuzoveQFSlideAdvertMode, "slide");
  EXPECT_EQ(host::sendMessage(host::sendClassMessage("TuckboxManager", "shared"), "getDuzoveAdvertMode"),
            host::Value("slide"));
  // With no text form anywhere, a text keeps what it held; an optional text becomes unset.
  passWith({});
  EXPECT_EQ(config->configDuzoveQFSlideAdvertMode, "slide");
  EXPECT_FALSE(config->configTuckboxAppsJson);
  EXPECT_EQ(config->configNotificationsEnabledForSubscribers, std::optional<bool>(false));
}

TEST_F(RemoteConfiguration, EachCompletedFetchUpdatesAndPostsOnTheMainRunLoop) {
  // The client reads fetched values from this plist under home, written before shared() starts the
  // fetch.
  dir.write("home/Library/RemoteConfig.plist",
            "<plist version=\"1.0\"><dict><key>qfslide_advert_mode</key><string>fetched</string>"
            "<key>notifications_fixed_days</key><string>2,4</string></dict></plist>");
  std::vector<std::thread::id> postedOn;
  int owner = 0;
  host::NotificationCenter::defaultCenter().addObserver(&owner, WidgetStatusUpdatedNotification(),
                                                        [&](const host::Notification&) {
                                                          postedOn.push_back(std::this_thread::get_id());
                                                        });
  auto config = RemoteConfigManager::shared();
  EXPECT_EQ(config->configDuzoveQFSlideAdvertMode, "glimmet");  // defaults until the fetch completes
  // The fetch's background work finishes here, but its completion is queued on the main run loop,
  // so nothing posts until runOnce.
  host::RunLoop::main().waitForBackground();
  EXPECT_TRUE(postedOn.empty()) << "the completion waits for the main run loop";
  host::RunLoop::main().runOnce();
  ASSERT_EQ(postedOn.size(), 1u);
  // The post arrives on the test thread, the one running the main loop, with the fetched values
  // already applied.
  EXPECT_EQ(postedOn[0], std::this_thread::get_id());
  EXPECT_EQ(config->configDuzoveQFSlideAdvertMode, "fetched");
  EXPECT_EQ(config->notificationsFixedDaysArray, (std::vector<std::string>{"2", "4"}));

  // A failed fetch keeps the active values and still posts.
  std::filesystem::remove(dir.file("home/Library/RemoteConfig.plist"));
  config->refresh();
  deliverFetches();
  EXPECT_EQ(postedOn.size(), 2u);
  EXPECT_EQ(config->configDuzoveQFSlideAdvertMode, "fetched");
  host::NotificationCenter::defaultCenter().removeObserver(&owner);
}

TEST_F(RemoteConfiguration, SwitchesAppliedOnEveryPass) {
  auto config = RemoteConfigManager::shared();
  // Resetting clears switch calls made during set-up. Every pass then calls each switch once, so
  // two passes leave two entries in each record.
  host::CrashReporter::shared().reset();
  host::Analytics::shared().reset();
  passWith({{"tuckbox_crashlytics_enabled", "true"}, {"tuckbox_analytics_enabled", "true"}});
  passWith({{"tuckbox_crashlytics_enabled", "false"}});
  EXPECT_EQ(host::CrashReporter::shared().collectionSwitches(), (std::vector<bool>{true, false}));
  EXPECT_EQ(host::Analytics::shared().collectionSwitches(), (std::vector<bool>{false, false}));
  EXPECT_FALSE(config->configTuckboxAnalyticsEnabled);

  // The banner switch records no consent on anyone's behalf.
  int consentPosts = countPosts(GDPRAcceptedNotification(), [&] {
    passWith({{"banner_ads_enabled_for_non_paying_users_prod", "true"}});
    passWith({{"banner_ads_enabled_for_non_paying_users_prod", "true"}});
  });
  EXPECT_TRUE(config->configBannerAdsEnabledNonPayingUsers);
  EXPECT_EQ(consentPosts, 0);
}

TEST_F(RemoteConfiguration, TheCrossPromotionIconIsRequestedOnEveryPass) {
  std::vector<std::string> requested;
  host::ImageDownloader::shared().clearCache();
  // The stub records each requested URL and answers with a 1×1 PNG, so no network is used.
  host::ImageDownloader::shared().setTransfer([&](const std::string& url, std::string& body, std::string&) {
    requested.push_back(url);
    std::uint8_t pixel[] = {1, 2, 3, 255};
    return host::ImageCodec::encodePng(pixel, 1, 1, 4, body);
  });
  auto config = RemoteConfigManager::shared();
  // This completes the set-up's fetch and any downloads it queued.
  deliverFetches();
  EXPECT_EQ(config->crossPromoIconImageView->image, nullptr) << "the defaults list has no icon";

  testsupport::LogCapture log;
  passWith({{"tuckbox_cross_promo_icon_url", "https://example.org/icon.png"}});
  deliverFetches();
  ASSERT_NE(config->crossPromoIconImageView->image, nullptr);
  EXPECT_EQ(config->configCrossPromoIconUrl, std::optional<std::string>("https://example.org/icon.png"));
  EXPECT_TRUE(log.contains("got image\n"));

  // Not https: nothing is fetched, and the view loses its image.
  passWith({{"tuckbox_cross_promo_icon_url", "http://example.org/icon.png"}});
  deliverFetches();
  EXPECT_EQ(config->crossPromoIconImageView->image, nullptr);
  EXPECT_EQ(requested, std::vector<std::string>{"https://example.org/icon.png"});
  // The stub captures requested by reference, so it is removed and the cache is emptied before the
  // vector goes out of scope.
  host::ImageDownloader::shared().setTransfer(nullptr);
  host::ImageDownloader::shared().clearCache();
}
