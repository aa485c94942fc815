// The framework's single entry object. The app reaches the framework through messages to this
// object (by selector name, through the host runtime); the framework answers with return values
// and platform notifications. This holds the start-up at launch, the questions about the
// running app, the notification switches and the shared consent and registration records
// (TuckboxManager.cpp), the presenters of the framework's screens (TuckboxManagerScreens.cpp),
// the companion-app advert and cross-promotion link (TuckboxManagerCompanion.cpp), the web
// pages and store sheet (TuckboxManagerStore.cpp), the floating widget and title-scene hooks
// (TuckboxManagerWidget.cpp), the review prompts and advert switches (TuckboxManagerReview.cpp)
// and the downloaded app-icon cache (TuckboxManagerIcons.cpp). Outward actions that the manager
// starts by itself wait for the parental gate, shown over the root controller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/foundation/RunLoop.h"
#include "host/runtime/Object.h"
#include "host/runtime/Value.h"
#include "host/ui/ViewController.h"

namespace host {
class Image;
class View;
}  // namespace host

// Whether the app's title scene is on screen: set by didEnterIntroScene, cleared by
// didExitIntroScene; read by the resume review rule and the floating widget. Main thread.
extern bool introSceneIsShowing;

class TuckboxManager : public host::Object {
 public:
  // The one instance, created on first use.
  static std::shared_ptr<TuckboxManager> shared();

  TuckboxManager();
  std::string runtimeClassName() const override { return "TuckboxManager"; }

  // Start-up at launch: the platform services, remote configuration, the observers of
  // "WidgetStatusUpdated" and "GDPRAcceptedNotification", the countdown and its 1 s timer on
  // the main run loop, the shared "existing user" record. Returns at once.
  void setup();
  void testFunction();

  // The slide-advert mode of the remote configuration; never empty-handed.
  std::string getDuzoveAdvertMode() const;
  // The app's category from the third piece of its bundle identifier; nothing when unknown.
  std::optional<std::string> getDuzoveBundleType() const;
  bool isShavingApp() const;

  // Whether local reminders are scheduled at all: the remote switch (false while it has no value).
  bool shouldEnableNotifications() const;
  // Whether to ask for notification permission at launch: never.
  bool shouldRegisterForNotifications() const;
  std::vector<std::string> dayOneNotificationsEnabled() const;
  // Counts this app once in the family's shared registered-apps record.
  void didRegisterForNotifications();
  // Records the player's acceptance of the terms in the shared record.
  void GDPRAcceptedNotificationReceived(const host::Value& notification);
  bool isUserInEEA() const;
  // Whether the shared record holds an acceptance.
  bool isGDPRAccepted() const;
  void showGDPRPrompt();

  // The widget countdown: run by setup, every second by widgetTimer, and on "WidgetStatusUpdated".
  void updateWidgetCountdown();
  void widgetStatusUpdatedNotificationReceived(const host::Value& notification);
  // The countdown text for a number of seconds: "m:ss", "h:mm:ss" or "d:hh:mm:ss".
  static std::string formatCountdown(double seconds);

  // --- screens (TuckboxManagerScreens.cpp) ---
  // The gate over the key window's root controller; it dims the root controller's view. Answers
  // the gate shown (null when none could be), the object of its "ParentalGatePassed" and
  // "ParentalGateCancelled" posts, so the asker knows its own gate's outcome.
  std::shared_ptr<host::ViewController> showParentalGate();
  // The gate over parent (over full screen, dimming parent's view). passAction, when given, runs
  // once after the gate has been passed and has closed.
  void showParentalGateWithParentVC(const std::shared_ptr<host::ViewController>& parent,
                                    std::function<void()> passAction = {});
  // The bundle page over the root controller, over full screen.
  void showBundleStore();
  void showVoteHelpPrompt();
  // Offered to the family's apps; does nothing.
  void showSupportWebViewWithParentVC(const std::shared_ptr<host::ViewController>& parent);
  // The key window's root view controller. Null, with a log line saying what could not be done
  // for want of it, when there is no key window or it has no root controller.
  static std::shared_ptr<host::ViewController> rootViewController(const std::string& purpose);
  // Loads a scene of the framework's storyboards and presents it from the root controller,
  // animated (in style when one is given). Null when nothing was presented (a log line).
  std::shared_ptr<host::ViewController> presentFrameworkScreen(
      const std::string& storyboard, const std::string& identifier,
      std::optional<host::ModalPresentationStyle> style = std::nullopt);
  // The gate over the root controller for an action of the manager's own (no screen of its own).
  void runBehindParentalGate(const std::string& purpose, std::function<void()> action);
  // The side menu in its navigation controller, presented from parent, or from the root
  // controller when parent is null. Needs a key window either way (else a log line, nothing).
  void showSideMenu(const std::shared_ptr<host::ViewController>& parent);

  // --- floating widget and title-scene hooks (TuckboxManagerWidget.cpp) ---
  // Installs the widget's floating view (tag kWidgetViewTag of the widget scene) over the root
  // controller's first child (or the root), hidden, at the catalogue's height for this app.
  void addWidget();
  // The running app's widgetYLocation in the catalogue, -1 when there is none; hides the widget.
  double getWidgetYLocation();
  // The title scene came on screen: "WidgetStatusUpdated", then (switch on) the widget slides in
  // from the left over kWidgetSlideDuration.
  void didEnterIntroScene();
  // The title scene left: the play-press popup may be offered again, the app counts itself in
  // the family's record once notifications are authorised (on the main run loop), the widget hides.
  void didExitIntroScene();
  // The launchScreenTitle of the first catalogue record whose bundleId contains substring; "".
  std::string getLaunchNameForAppWithBundleIdSubstring(const std::string& substring);
  static constexpr int kWidgetViewTag = 1111;
  static constexpr double kWidgetSlideDuration = 0.3;

  // --- review prompts, return to foreground, advert switches (TuckboxManagerReview.cpp) ---
  void showRatingPrompt();
  bool shouldShowRatingPromptOnReturnHomeButton() const { return true; }
  // Asked on the way home from the end scene: records that the end scene was reached, may
  // request a review, and answers false (no interstitial advert).
  bool isInterstitialAdEnabled();
  bool isInterstitialAdEnabledSetup() const { return false; }
  // Counts the call; from the seventh on, a review is requested when the rules allow.
  void addedCrumbs();
  // Refreshes the remote configuration and requests a review when the resume rule allows.
  void applicationWillEnterForeground();
  bool shouldShowInterstitialOnResume() const { return false; }
  bool isBannerAdsEnabled() const;
  bool isInterstitialAdsEnabledRemotely() const;
  bool isInterstitialAdsEnabledRemotelyEndScene() const;
  void showBannerAds();
  void hideBannerAds();

  // --- downloaded app-icon cache (TuckboxManagerIcons.cpp) ---
  // The icon from Documents/icons, or null while a download (started once per run) is pending.
  // A name that is empty or holds "/", "\\", ".." or a control character answers null at once.
  std::shared_ptr<host::Image> downloadedAppIcon(const std::string& fileName);
  // "https://<icon storage host>/tuckbox/<file name, percent-encoded>".
  static std::string appIconDownloadLink(const std::string& fileName);
  static bool isSafeIconFileName(const std::string& fileName);
  // The cache folder, Documents/icons.
  static std::string appIconFolder();

  // --- companion-app advert and cross-promotion link (TuckboxManagerCompanion.cpp) ---
  // The remote corner-advert icon once downloaded, else the bundle's placeholder (null, with a
  // log line, when that is missing).
  std::shared_ptr<host::Image> getCrossPromoUIImage();
  bool shouldShowLadlewickAdvertInIntroScene() const { return false; }
  bool shouldShowLadlewickAdvertInEndScene() const { return false; }
  bool shouldShowLadlewickPopupOnPlayPress();
  bool ladlewickAlwaysShowIconAdverts() const;
  void showLadlewickAdvert();
  void introSceneLadlewickAdPressed();
  void endSceneLadlewickAdPressed();
  // Opens what matches the image handed out last: the companion's store sheet after the
  // placeholder, else the remote target link (a store link as a sheet, a web link by the
  // platform, only over http or https).
  void openCrossPromoTarget(bool placeholderWasShown);
  std::string getLadlewickIntroSceneAdvertFilename() const;
  std::string getLadlewickEndSceneAdvertFilename() const;
  std::string getFrostwhiskerChooseAd1Filename() const;
  std::string getFrostwhiskerChooseAd2Filename() const;
  // The store item of a link on the store's link domain: its last path component without any
  // "id"; nothing when the link is not on that domain or the rest is not 5 to 19 characters.
  static std::optional<std::string> storeItemIdentifierFromLink(const std::string& link);

  // --- web pages and store sheet (TuckboxManagerStore.cpp) ---
  // The family's terms and privacy pages (over https) and support page, opened at once: whether
  // a gate comes first is the caller's business.
  static void termsButtonPressed();
  static void privacyButtonPressed();
  void supportButtonPressed();
  // Opens link through the application and writes eventText to the system log.
  static void openWebPage(const std::string& link, const std::string& eventText);
  // Shows the progress overlay, loads the store item into a new store sheet and presents it from
  // presenter (the root controller when null) once loaded; the overlay goes when the load ends
  // and at the latest after kProgressOverlayLimit seconds.
  void openStoreProductWithiTunesItemIdentifier(const std::string& identifier,
                                                const std::shared_ptr<host::ViewController>& presenter);
  // The store sheet's delegate call: closes the sheet.
  void productViewControllerDidFinish(const std::shared_ptr<host::ViewController>& sheet);
  // The running app's review page in the store, when the app catalogue lists it and the
  // platform can open store links.
  void openStorePageForReview();
  static constexpr double kProgressOverlayLimit = 6.0;

  // The third non-empty piece of the app's bundle identifier; nothing (and a log line) when
  // the identifier is missing or has fewer than three pieces.
  static std::optional<std::string> bundleIdentifierEnding();

  // Members, in order.
  bool isIpad = false;          // the device is a tablet
  std::string frameworkBundle;  // the framework's resource folder
  // The shared application's delegate at creation (not retained: the manager lives for the
  // process, the delegate only while the app runs; the window is reached through it).
  std::weak_ptr<host::Object> appDelegate;
  bool crossPromoPlaceholderWasUsed = true;
  std::vector<std::string> appIconDownloadRequests;
  std::string widgetSecondsRemainingString;
  std::optional<host::RunLoop::TimerId> widgetTimer;
  std::shared_ptr<host::View> widgetView;

 private:
  void countRegisteredApp();
  void openCrossPromoTargetBehindGate();
  static void requestReview();
  void downloadAppIcon(const std::string& link, const std::string& fileName);
  void appIconDidDownload(const std::shared_ptr<host::Image>& image, const std::string& fileName);
  void saveAppIcon(const std::shared_ptr<host::Image>& image, const std::string& fileName);

  std::weak_ptr<host::ViewController> widgetController_;  // owned by the controller it hangs on
};
