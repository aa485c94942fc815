// The service manager's review prompts, return to the foreground and advert switches. Every
// review request goes to the platform's store review request, which decides whether a prompt shows.
#include <cstdint>
#include <limits>

#include "framework/FrameworkNotifications.h"
#include "framework/RemoteConfigManager.h"
#include "framework/TuckboxManager.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/UserDefaults.h"
#include "host/services/ReviewRequest.h"

namespace {

const char kCrumbsKey[] = "kNumCrumbsAdded";
const char kReachedEndSceneKey[] = "kHasReachedEndScene";
// Calls of addedCrumbs that never ask for a review.
constexpr std::int64_t kCrumbsBeforeReview = 6;

}  // namespace

void TuckboxManager::requestReview() { host::ReviewRequest::requestReview(); }

void TuckboxManager::showRatingPrompt() { requestReview(); }

bool TuckboxManager::isInterstitialAdEnabled() {
  if (RemoteConfigManager::shared()->configEnableReviewPromptOnHomeButton) requestReview();
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setBool(kReachedEndSceneKey, true);
  defaults.synchronize();
  return false;
}

void TuckboxManager::addedCrumbs() {
  auto config = RemoteConfigManager::shared();
  host::UserDefaults& defaults = host::UserDefaults::standard();
  std::int64_t n = defaults.integerForKey(kCrumbsKey);
  bool completed = true;
  if (config->configTuckboxEnsureCompletedOncePriorToReview)
    completed = defaults.boolForKey(kReachedEndSceneKey);
  if (n >= kCrumbsBeforeReview && completed && config->configEnableReviewPromptOnCrumbs) requestReview();
  // The count stops at the largest value a settings file can hold rather than overflowing.
  if (n < std::numeric_limits<std::int64_t>::max()) ++n;
  defaults.setInteger(kCrumbsKey, n);
  defaults.synchronize();
}

void TuckboxManager::applicationWillEnterForeground() {
  auto config = RemoteConfigManager::shared();
  // The fetch's completion runs the update pass and posts "WidgetStatusUpdated".
  if (config->remoteConfig) config->refresh();
  host::consolePrint("Application Will Enter Foreground", host::LogLevel::Debug);
  if (config->configTuckboxEnsureCompletedOncePriorToReview &&
      !host::UserDefaults::standard().boolForKey(kReachedEndSceneKey))
    return;
  if (introSceneIsShowing) return;
  if (config->configEnableReviewPromptOnResume) requestReview();
}

bool TuckboxManager::isBannerAdsEnabled() const {
  return RemoteConfigManager::shared()->configBannerAdsEnabledNonPayingUsers;
}

bool TuckboxManager::isInterstitialAdsEnabledRemotely() const {
  return RemoteConfigManager::shared()->configInterstitialAdsEnabledNonPayingUsers;
}

bool TuckboxManager::isInterstitialAdsEnabledRemotelyEndScene() const {
  return RemoteConfigManager::shared()->configInterstitialAdsEnabledNonPayingUsers;
}

void TuckboxManager::showBannerAds() {
  host::NotificationCenter::defaultCenter().post(ShowBannerAdsNotification());
}

void TuckboxManager::hideBannerAds() {
  host::NotificationCenter::defaultCenter().post(HideBannerAdsNotification());
}
