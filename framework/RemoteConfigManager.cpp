// Remote settings: set-up, the update pass over every key, fetch completion.
#include "framework/RemoteConfigManager.h"

#include <mutex>

#include "framework/FrameworkBundle.h"
#include "framework/FrameworkNotifications.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/Printable.h"
#include "host/foundation/PropertyList.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/services/Analytics.h"
#include "host/services/CrashReporter.h"
#include "host/services/ImageDownloader.h"
#include "host/services/RemoteConfig.h"

namespace {

// Function-local statics are built on first call, which avoids depending on the order other
// translation units initialise in.
std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<RemoteConfigManager>& sharedInstance() {
  // Empty until shared() creates an instance or setShared supplies one; setShared can also empty
  // it again.
  static std::shared_ptr<RemoteConfigManager> instance;
  return instance;
}
// Set by the first set-up of the process; set-up runs on the main thread only.
bool setUpDone = false;

// Splits on "," and drops empty pieces; spaces stay inside pieces.
std::vector<std::string> splitList(const std::string& text) {
  // Splitting "a,,b, c" gives "a", "b" and " c". An empty text gives no pieces.
  std::vector<std::string> out;
  std::string piece;
  for (char c : text) {
    if (c == ',') {
      if (!piece.empty()) out.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) out.push_back(piece);
  return out;
}

host::ClassRegistrar remoteConfigManagerClass("RemoteConfigManager", [](host::RuntimeClass& cls) {
  cls.addClassMethod("shared", [](const host::Arguments&) { return host::Value(RemoteConfigManager::shared()); });
  // Instances come initialised from their class; init answers the instance itself.
  cls.addMethod<RemoteConfigManager>("init", [](RemoteConfigManager& self, const host::Arguments&) {
    // Answers the existing instance; init does no set-up of its own.
    return host::Value(self.shared_from_this());
  });
  cls.addMethod<RemoteConfigManager>("setupRemoteConfig", [](RemoteConfigManager& self, const host::Arguments&) {
    self.setupRemoteConfig();
    return host::Value();
  });
});

}  // namespace

std::shared_ptr<RemoteConfigManager> RemoteConfigManager::shared() {
  std::shared_ptr<RemoteConfigManager> created;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    // Checking and creating under one lock means concurrent first callers all get the same
    // instance.
    if (sharedInstance()) return sharedInstance();
    sharedInstance() = created = std::make_shared<RemoteConfigManager>();
  }
  // Outside the lock: the set-up's own readers may ask for shared() again.
  created->setupRemoteConfig();
  return created;
}

void RemoteConfigManager::setShared(std::shared_ptr<RemoteConfigManager> manager) {
  std::lock_guard<std::mutex> lock(sharedMutex());
  // No set-up is run here. With null, the next shared() creates a new instance, which then meets
  // the set-up flag below.
  sharedInstance() = std::move(manager);
}

std::shared_ptr<RemoteConfigManager> RemoteConfigManager::create() {
  auto manager = std::make_shared<RemoteConfigManager>();
  manager->setupRemoteConfig();
  return manager;
}

RemoteConfigManager::RemoteConfigManager() = default;

// setUpDone is process-wide, not per instance. Once it is set, setupRemoteConfig on any other
// instance returns at once, leaving that instance with no client, until this clears the flag.
void RemoteConfigManager::resetSetupFlag() { setUpDone = false; }

std::string RemoteConfigManager::defaultsListPath() {
  // The app's own config.plist wins over the framework's. The result is empty when neither bundle
  // has one.
  std::string inApp = host::Bundle::pathForResource("config.plist", "");
  return inApp.empty() ? FrameworkBundle::pathForResource("config.plist") : inApp;
}

void RemoteConfigManager::setupRemoteConfig() {
  if (setUpDone) return;
  // Set before the work, so a call made during set-up, for example through shared(), returns at
  // once instead of starting set-up again.
  setUpDone = true;

  // The host's shared client; the manager does not own it.
  remoteConfig = &host::RemoteConfig::shared();
  remoteConfig->setConfigSettings(host::RemoteConfigSettings());
  std::string defaults = defaultsListPath();
  if (defaults.empty())
    host::consolePrint("no \"config\" defaults list in the app or the framework bundle");
  else
    remoteConfig->setDefaultsFromPlist(defaults);

  // Where the framework found its own bundle (its config file comes from there), said as such.
  host::consolePrint("testbundle: the framework bundle is " + host::printable(FrameworkBundle::path()),
                     host::LogLevel::Debug);
  host::PlistValue frameworkConfig;
  // This block only logs the framework's own list as "key = value" pairs joined by "; ". The
  // defaults applied above come from defaultsListPath.
  std::string frameworkConfigPath = FrameworkBundle::pathForResource("config.plist");
  if (!frameworkConfigPath.empty() && host::PropertyList::readFile(frameworkConfigPath, frameworkConfig) &&
      frameworkConfig.asDictionary()) {
    std::string entries;
    for (const auto& [key, value] : *frameworkConfig.asDictionary())
      entries += (entries.empty() ? "" : "; ") + key + " = " + value.stringValue();
    host::consolePrint("Got config {" + host::printable(entries) + "}", host::LogLevel::Debug);
  } else {
    host::consolePrint("couldn't fine config", host::LogLevel::Debug);
  }

  // Values are read at once from the defaults and anything already active, then read again when
  // the fetch completes.
  updateConfigValues();
  refresh();
}

void RemoteConfigManager::refresh() {
  // A manager whose set-up was skipped has no client and fetches nothing.
  if (!remoteConfig) return;
  // Weak: an instance that is gone (or was never shared) has nothing left to update.
  std::weak_ptr<host::Object> weak = weak_from_this();
  // The client delivers the completion on the main run loop, where observers may touch views.
  remoteConfig->fetchAndActivate([weak](host::RemoteConfig::FetchStatus, const std::optional<std::string>&) {
    // The fetch status is not looked at, so every completion, failed or not, re-reads all keys and
    // posts the update.
    if (auto self = weak.lock()) static_cast<RemoteConfigManager&>(*self).fetchCompleted();
  });
}

void RemoteConfigManager::fetchCompleted() {
  updateConfigValues();
  host::NotificationCenter::defaultCenter().post(WidgetStatusUpdatedNotification());
}

void RemoteConfigManager::updateConfigValues() {
  host::RemoteConfig* client = remoteConfig;
  // Without a client, every lookup answers a default-constructed value.
  auto value = [client](const char* key) { return client ? client->configValue(key) : host::RemoteConfigValue(); };
  // Without a client the value becomes unset; with one it is always set from boolValue.
  auto optionalBool = [&](const char* key, std::optional<bool>& into) {
    if (client)
      into = value(key).boolValue();
    else
      into.reset();
  };
  // Always overwritten, client or not.
  auto plainBool = [&](const char* key, bool& into) { into = value(key).boolValue(); };
  // A text key without a text form keeps what it held; the defaults list gives every one a text.
  auto text = [&](const char* key, std::string& into) {
    if (auto s = value(key).stringValue()) into = *s;
  };
  // These take the value's own optional, so a key without that form becomes nullopt, unlike
  // text(), which keeps the old string.
  auto optionalText = [&](const char* key, std::optional<std::string>& into) { into = value(key).stringValue(); };
  auto optionalNumber = [&](const char* key, std::optional<double>& into) { into = value(key).numberValue(); };
  // The list is rebuilt from empty on every pass, so a missing key leaves it empty rather than
  // stale.
  auto list = [&](const char* key, std::vector<std::string>& into, bool printPieces) {
    into.clear();
    std::optional<std::string> raw = value(key).stringValue();
    if (printPieces) host::consolePrint(raw ? host::printable(*raw) : "nil", host::LogLevel::Debug);
    if (!raw) return;
    for (const std::string& piece : splitList(*raw)) {
      if (printPieces) host::consolePrint("voteItem  " + host::printable(piece), host::LogLevel::Debug);
      into.push_back(piece);
    }
  };

  optionalBool("notifications_enabled_for_subscribers", configNotificationsEnabledForSubscribers);
  optionalBool("enable_interstitial_on_resume", configEnableInterstitialsOnResume);
  plainBool("banner_ads_enabled_for_non_paying_users_prod", configBannerAdsEnabledNonPayingUsers);
  plainBool("interstitial_ads_enabled_for_non_paying_users_prod", configInterstitialAdsEnabledNonPayingUsers);
  plainBool("configShowLadlewickAdvertInIntroSceneInsteadOfTuckbox", configShowLadlewickAdvertInIntroSceneInsteadOfTuckbox);
  plainBool("configShowLadlewickAdvertInEndScene", configShowLadlewickAdvertInEndScene);
  plainBool("configShowLadlewickPopupOnPlayPress", configShowLadlewickPopupOnPlayPress);
  plainBool("configLadlewickIconShouldShowAppStoreDirectly", configLadlewickIconShouldShowAppStoreDirectly);
  text("configLadlewickIntroSceneAdvertFilename", configLadlewickIntroSceneAdvertFilename);
  text("configLadlewickEndSceneAdvertFilename", configLadlewickEndSceneAdvertFilename);
  text("configLadlewickAdvertSubTitleLabel", configLadlewickAdvertSubTitleLabel);
  text("configLadlewickAdvertTitleLabel", configLadlewickAdvertTitleLabel);
  plainBool("enable_review_prompt_on_home_button", configEnableReviewPromptOnHomeButton);
  plainBool("enable_review_prompt_on_crumbs", configEnableReviewPromptOnCrumbs);
  plainBool("enable_review_prompt_on_resume", configEnableReviewPromptOnResume);
  // The banner switch records no consent: consent comes only from a person's own accept.
  plainBool("tuckbox_crashlytics_enabled", configTuckboxCrashlyticsEnabled);
  // Re-applied on every pass, so each fetched value switches collection from then on.
  host::CrashReporter::shared().setCollectionEnabled(configTuckboxCrashlyticsEnabled);
  plainBool("tuckbox_analytics_enabled", configTuckboxAnalyticsEnabled);
  // Analytics collection stays off whatever the key holds; nothing else reads the key.
  host::Analytics::shared().setCollectionEnabled(false);
  plainBool("tuckbox_ensure_completed_once_prior_to_review", configTuckboxEnsureCompletedOncePriorToReview);
  text("tuckbox_cross_promo_target_url", configCrossPromoTargetUrl);
  {
    // The current URL seeds the string, so a key without text keeps it. After this the field
    // always holds a value, possibly empty, and a download starts on every pass, even for an
    // unchanged URL.
    std::string iconUrl = configCrossPromoIconUrl.value_or(std::string());
    text("tuckbox_cross_promo_icon_url", iconUrl);
    configCrossPromoIconUrl = iconUrl;
    fetchImageForCrossPromoIcon(iconUrl);
  }
  plainBool("configLadlewickShowIconAdvertsAlways", configLadlewickShowIconAdvertsAlways);
  optionalText("qfwidget_launch_app", configQFWidgetLaunchApp);
  optionalNumber("qfwidget_next_app_launch_timestamp", configQFWidgetNextAppLaunchTimestamp);
  optionalBool("qfwidget_is_enabled", configQFWidgetIsEnabled);
  optionalText("tuckbox_apps", configTuckboxAppsJson);
  // Only the vote items print their raw text and pieces.
  list("notifications_fixed_days", notificationsFixedDaysArray, false);
  list("qfwidget_vote_items", voteItems, true);
  text("qfslide_advert_mode", configDuzoveQFSlideAdvertMode);
  text("frostwhisker_menu_ad_1", configFrostwhiskerChooseAd1Filename);
  text("frostwhisker_menu_ad_2", configFrostwhiskerChooseAd2Filename);

  host::consolePrint(
      "configFrostwhiskerChooseAd1Filename " + host::printable(configFrostwhiskerChooseAd1Filename),
      host::LogLevel::Debug);
  host::consolePrint(
      "configFrostwhiskerChooseAd2Filename " + host::printable(configFrostwhiskerChooseAd2Filename),
      host::LogLevel::Debug);
  host::consolePrint("qfslide_advert_mode " + host::printable(configDuzoveQFSlideAdvertMode),
                     host::LogLevel::Debug);
  host::consolePrint("", host::LogLevel::Debug);
}

std::optional<std::vector<TuckboxItem>> RemoteConfigManager::getTuckboxItemsArray() const {
  // The catalogue is decoded again on each call. Without JSON the answer is nullopt; a decode
  // failure is logged and the decoder's result returned as it is.
  if (!configTuckboxAppsJson) return std::nullopt;
  std::string error;
  auto items = TuckboxItem::decodeCatalogue(*configTuckboxAppsJson, error);
  if (!items) host::consolePrint("tuckbox_apps: " + host::printable(error));
  return items;
}

void RemoteConfigManager::fetchImageForCrossPromoIcon(const std::string& url) {
  // The completion captures the view object current at the start, so a later replacement of the
  // field does not change which view the image goes to.
  std::shared_ptr<IconImageView> view = crossPromoIconImageView;
  host::ImageDownloader::shared().loadImage(
      url, [view](std::shared_ptr<const host::DecodedImage> image, const std::optional<std::string>& error) {
        // An error clears the image instead of keeping the previous one.
        view->image = error ? nullptr : image;
        host::consolePrint("got image", host::LogLevel::Debug);
      });
}
