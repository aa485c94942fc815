// The framework's single holder of remotely tunable settings. It installs the in-app defaults
// (the property list "config") in the remote-configuration client, reads every key it knows
// into a typed property (built-in values hold until the first read), re-reads them all when a
// fetch completes, applies the side effects of some keys and then posts "WidgetStatusUpdated".
// Everything else in the framework reads remote settings through these properties.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/TuckboxItem.h"
#include "host/image/ImageCodec.h"
#include "host/runtime/Object.h"

namespace host {
class RemoteConfig;
}

// Holds the corner-advert icon that the companion-advert screens show.
struct IconImageView {
  std::shared_ptr<const host::DecodedImage> image;  // none until a download succeeds
};

class RemoteConfigManager : public host::Object {
 public:
  // The one instance; the first access constructs it, which also runs the set-up.
  static std::shared_ptr<RemoteConfigManager> shared();
  // Replaces the instance (the old one is released).
  static void setShared(std::shared_ptr<RemoteConfigManager> manager);
  // A new instance with the built-in values, after which setupRemoteConfig runs on it.
  static std::shared_ptr<RemoteConfigManager> create();

  RemoteConfigManager();  // built-in values only; create() also runs the set-up
  std::string runtimeClassName() const override { return "RemoteConfigManager"; }

  // One-time set-up for the whole process: installs the client, its settings and defaults,
  // runs one update pass and starts the first fetch. Later calls, on any instance, do nothing.
  void setupRemoteConfig();
  // One pass over every key in order, storing each into its property, with the side effects.
  void updateConfigValues();
  // Starts a fetch-and-activate when a client is installed; its completion is fetchCompleted.
  void refresh();
  // What every completed fetch does: an update pass, then "WidgetStatusUpdated".
  void fetchCompleted();

  // The app catalogue of configTuckboxAppsJson; nothing when unset or when it does not decode
  // (the error is printed).
  std::optional<std::vector<TuckboxItem>> getTuckboxItemsArray() const;

  // Loads the image at url into crossPromoIconImageView (only https, certificates verified);
  // the view's image is the delivered one, or none after an error; "got image" either way.
  void fetchImageForCrossPromoIcon(const std::string& url);

  // The name of the "config" defaults list installed at set-up: the app bundle's config.plist
  // when there is one, else the framework bundle's. Empty when neither exists.
  static std::string defaultsListPath();
  // Clears the process-wide set-up flag (tests that exercise the set-up more than once).
  static void resetSetupFlag();

  // Properties, in declaration order, with their built-in values.
  host::RemoteConfig* remoteConfig = nullptr;  // not owned: the client lives for the process
  std::vector<std::string> notificationsFixedDaysArray;
  std::vector<std::string> voteItems;
  std::string configCrossPromoTargetUrl;
  std::optional<std::string> configCrossPromoIconUrl;
  std::shared_ptr<IconImageView> crossPromoIconImageView = std::make_shared<IconImageView>();
  std::optional<bool> configNotificationsEnabledForSubscribers;
  std::optional<bool> configEnableInterstitialsOnResume;
  std::optional<bool> configQFWidgetIsEnabled;
  std::optional<std::string> configQFWidgetLaunchApp;
  std::optional<std::string> configTuckboxAppsJson;
  bool configBannerAdsEnabledNonPayingUsers = false;
  bool configInterstitialAdsEnabledNonPayingUsers = false;
  std::optional<double> configQFWidgetNextAppLaunchTimestamp;
  bool configShowLadlewickAdvertInIntroSceneInsteadOfTuckbox = true;
  bool configShowLadlewickAdvertInEndScene = true;
  bool configShowLadlewickPopupOnPlayPress = false;
  bool configLadlewickIconShouldShowAppStoreDirectly = false;
  std::string configDuzoveQFSlideAdvertMode = "glimmet";
  std::string configLadlewickIntroSceneAdvertFilename = "lw_cornerad_1.png";
  std::string configLadlewickEndSceneAdvertFilename = "lw_cornerad_3.png";
  std::string configLadlewickAdvertSubTitleLabel =
      "Safe \u2022 No Ads \u2022 No In-App Costs \u2022 No External Links \u2022 Kid-Friendly \u2022 Learn through Play";
  std::string configLadlewickAdvertTitleLabel = "22+ Games in 1 App";
  bool configEnableReviewPromptOnHomeButton = true;
  bool configEnableReviewPromptOnCrumbs = true;
  bool configEnableReviewPromptOnResume = true;
  bool configTuckboxCrashlyticsEnabled = false;
  bool configTuckboxAnalyticsEnabled = false;
  bool configTuckboxEnsureCompletedOncePriorToReview = true;
  std::string configFrostwhiskerChooseAd1Filename = "frostwhisker_bakery_choose_ad.png";
  std::string configFrostwhiskerChooseAd2Filename = "frostwhisker_garden_choose_ad.png";
  bool configLadlewickShowIconAdvertsAlways = false;
};
