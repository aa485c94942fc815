// The runtime face of TuckboxManager: its selectors, registered when the library loads.
#include "framework/TuckboxManager.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/Image.h"

namespace {

using host::Arguments;
using host::Value;
using Method = std::function<Value(TuckboxManager&, const Arguments&)>;

// Builds a runtime list with one text entry per string, in the vector's order. An empty vector
// gives an empty list, not an empty Value.
Value textList(const std::vector<std::string>& items) {
  Value::List list;
  for (const std::string& s : items) list.emplace_back(s);
  return Value(list);
}

// Unwraps a runtime argument as a view controller for the presenter methods below, which receive
// whatever objectAs returns.
std::shared_ptr<host::ViewController> controllerArgument(const Value& value) {
  return value.objectAs<host::ViewController>();
}

// Called by the registrar declared at the end of this file. It registers one class method,
// "shared", plus the instance selectors and two more class methods. Each colon in a selector
// stands for one argument, and the wrappers read these by index (args[0], args[1]) without
// checking the count, so callers must pass them all.
void build(host::RuntimeClass& cls) {
  // Hands the runtime the TuckboxManager::shared() instance, so every caller of "shared" gets the
  // same object.
  cls.addClassMethod("shared", [](const Arguments&) { return Value(TuckboxManager::shared()); });
  // Captures cls by reference, so add and the helpers built on it may only be used while build
  // runs.
  auto add = [&cls](const char* selector, Method method) {
    cls.addMethod<TuckboxManager>(selector, std::move(method));
  };
  // Adapts a member function that takes no arguments and returns nothing; the selector's result is
  // an empty Value.
  auto action = [&add](const char* selector, void (TuckboxManager::*member)()) {
    add(selector, [member](TuckboxManager& self, const Arguments&) {
      (self.*member)();
      return Value();
    });
  };
  // Adapts a const bool getter. Methods that return bool but change state
  // (isInterstitialAdEnabled, shouldShowLadlewickPopupOnPlayPress) cannot bind here, so they use
  // add instead.
  auto answer = [&add](const char* selector, bool (TuckboxManager::*member)() const) {
    add(selector, [member](TuckboxManager& self, const Arguments&) { return Value((self.*member)()); });
  };

  // Returns the receiver itself through shared_from_this rather than a new object. This requires
  // that the receiver is already owned by a shared_ptr.
  add("init", [](TuckboxManager& self, const Arguments&) { return Value(self.shared_from_this()); });
  action("setup", &TuckboxManager::setup);
  action("testFunction", &TuckboxManager::testFunction);
  add("getDuzoveAdvertMode",
      [](TuckboxManager& self, const Arguments&) { return Value(self.getDuzoveAdvertMode()); });
  // A missing bundle type becomes an empty Value instead of a string.
  add("getDuzoveBundleType", [](TuckboxManager& self, const Arguments&) {
    std::optional<std::string> type = self.getDuzoveBundleType();
    return type ? Value(*type) : Value();
  });
  answer("isShavingApp", &TuckboxManager::isShavingApp);
  answer("shouldEnableNotifications", &TuckboxManager::shouldEnableNotifications);
  answer("shouldRegisterForNotifications", &TuckboxManager::shouldRegisterForNotifications);
  add("dayOneNotificationsEnabled",
      [](TuckboxManager& self, const Arguments&) { return textList(self.dayOneNotificationsEnabled()); });
  action("didRegisterForNotifications", &TuckboxManager::didRegisterForNotifications);
  // Passes the notification argument through unchanged as args[0].
  add("GDPRAcceptedNotificationReceived:", [](TuckboxManager& self, const Arguments& args) {
    self.GDPRAcceptedNotificationReceived(args[0]);
    return Value();
  });
  answer("isUserInEEA", &TuckboxManager::isUserInEEA);
  answer("isGDPRAccepted", &TuckboxManager::isGDPRAccepted);
  action("showGDPRPrompt", &TuckboxManager::showGDPRPrompt);
  add("widgetStatusUpdatedNotificationReceived:", [](TuckboxManager& self, const Arguments& args) {
    self.widgetStatusUpdatedNotificationReceived(args[0]);
    return Value();
  });
  // Reads the isIpad field directly instead of calling a method.
  add("isIpad", [](TuckboxManager& self, const Arguments&) { return Value(self.isIpad); });

  // --- screens ---
  add("showParentalGate", [](TuckboxManager& self, const Arguments&) {
    // Null when the screen could not be presented: no key window, no root controller, a failed
    // instantiate, or present returning false. Null becomes an empty Value.
    auto gate = self.showParentalGate();
    return gate ? Value(gate) : Value();
  });
  // The selector repeats "WithParentVC", but the wrapper passes only the controller argument.
  add("showParentalGateWithParentVCWithParentVC:", [](TuckboxManager& self, const Arguments& args) {
    self.showParentalGateWithParentVC(controllerArgument(args[0]));
    return Value();
  });
  action("showBundleStore", &TuckboxManager::showBundleStore);
  action("showVoteHelpPrompt", &TuckboxManager::showVoteHelpPrompt);
  add("showSupportWebViewWithParentVCWithParentVC:", [](TuckboxManager& self, const Arguments& args) {
    self.showSupportWebViewWithParentVC(controllerArgument(args[0]));
    return Value();
  });

  // A null parent is allowed; showSideMenu then presents from the key window's root controller.
  add("showSideMenu:", [](TuckboxManager& self, const Arguments& args) {
    self.showSideMenu(controllerArgument(args[0]));
    return Value();
  });

  // --- floating widget and title-scene hooks ---
  action("addWidget", &TuckboxManager::addWidget);
  action("didEnterIntroScene", &TuckboxManager::didEnterIntroScene);
  action("didExitIntroScene", &TuckboxManager::didExitIntroScene);
  add("getWidgetYLocation",
      [](TuckboxManager& self, const Arguments&) { return Value(self.getWidgetYLocation()); });
  // The first argument is read as text; the result is wrapped directly.
  add("getLaunchNameForAppWithBundleIdSubstring:", [](TuckboxManager& self, const Arguments& args) {
    return Value(self.getLaunchNameForAppWithBundleIdSubstring(args[0].text()));
  });

  // --- review prompts, return to foreground, advert switches ---
  action("addedCrumbs", &TuckboxManager::addedCrumbs);
  action("showRatingPrompt", &TuckboxManager::showRatingPrompt);
  action("applicationWillEnterForeground", &TuckboxManager::applicationWillEnterForeground);
  action("showBannerAds", &TuckboxManager::showBannerAds);
  action("hideBannerAds", &TuckboxManager::hideBannerAds);
  // Not const. Depending on remote config it may request a review, and it always records that the
  // end scene was reached. It always answers false.
  add("isInterstitialAdEnabled",
      [](TuckboxManager& self, const Arguments&) { return Value(self.isInterstitialAdEnabled()); });
  answer("shouldShowRatingPromptOnReturnHomeButton",
         &TuckboxManager::shouldShowRatingPromptOnReturnHomeButton);
  answer("isInterstitialAdEnabledSetup", &TuckboxManager::isInterstitialAdEnabledSetup);
  answer("shouldShowInterstitialOnResume", &TuckboxManager::shouldShowInterstitialOnResume);
  answer("isBannerAdsEnabled", &TuckboxManager::isBannerAdsEnabled);
  answer("isInterstitialAdsEnabledRemotely", &TuckboxManager::isInterstitialAdsEnabledRemotely);
  answer("isInterstitialAdsEnabledRemotelyEndScene",
         &TuckboxManager::isInterstitialAdsEnabledRemotelyEndScene);

  // --- companion-app advert and cross-promotion link ---
  add("getCrossPromoUIImage", [](TuckboxManager& self, const Arguments&) {
    // Calling this also records whether the placeholder was handed out, and the next corner-advert
    // press decides what to open from that record. A null image becomes an empty Value.
    auto image = self.getCrossPromoUIImage();
    return image ? Value(image) : Value();
  });
  answer("shouldShowLadlewickAdvertInIntroScene", &TuckboxManager::shouldShowLadlewickAdvertInIntroScene);
  answer("shouldShowLadlewickAdvertInEndScene", &TuckboxManager::shouldShowLadlewickAdvertInEndScene);
  answer("ladlewickAlwaysShowIconAdverts", &TuckboxManager::ladlewickAlwaysShowIconAdverts);
  // Marks the popup as shown in user defaults and always answers false, so it goes through add.
  add("shouldShowLadlewickPopupOnPlayPress", [](TuckboxManager& self, const Arguments&) {
    return Value(self.shouldShowLadlewickPopupOnPlayPress());
  });
  action("showLadlewickAdvert", &TuckboxManager::showLadlewickAdvert);
  action("introSceneLadlewickAdPressed", &TuckboxManager::introSceneLadlewickAdPressed);
  action("endSceneLadlewickAdPressed", &TuckboxManager::endSceneLadlewickAdPressed);
  // Adapts a const getter that returns a string, such as the advert file names read from remote
  // config.
  auto text = [&add](const char* selector, std::string (TuckboxManager::*member)() const) {
    add(selector, [member](TuckboxManager& self, const Arguments&) { return Value((self.*member)()); });
  };
  text("getLadlewickIntroSceneAdvertFilename", &TuckboxManager::getLadlewickIntroSceneAdvertFilename);
  text("getLadlewickEndSceneAdvertFilename", &TuckboxManager::getLadlewickEndSceneAdvertFilename);
  text("getFrostwhiskerChooseAd1Filename", &TuckboxManager::getFrostwhiskerChooseAd1Filename);
  text("getFrostwhiskerChooseAd2Filename", &TuckboxManager::getFrostwhiskerChooseAd2Filename);

  // --- web pages and store sheet ---
  cls.addClassMethod("termsButtonPressed", [](const Arguments&) {
    TuckboxManager::termsButtonPressed();
    return Value();
  });
  cls.addClassMethod("privacyButtonPressed", [](const Arguments&) {
    TuckboxManager::privacyButtonPressed();
    return Value();
  });
  action("supportButtonPressed", &TuckboxManager::supportButtonPressed);
  // Two arguments: args[0] is the store item identifier as text and args[1] is the controller to
  // present from.
  add("openStoreProductWithiTunesItemIdentifierWithIdentifier:viewController:",
      [](TuckboxManager& self, const Arguments& args) {
        self.openStoreProductWithiTunesItemIdentifier(args[0].text(), controllerArgument(args[1]));
        return Value();
      });
  add("productViewControllerDidFinish:", [](TuckboxManager& self, const Arguments& args) {
    self.productViewControllerDidFinish(controllerArgument(args[0]));
    return Value();
  });
}

// A namespace-scope object, so its constructor runs during static initialization and passes build
// for the "TuckboxManager" class.
host::ClassRegistrar tuckboxManagerClass("TuckboxManager", build);

}  // namespace
