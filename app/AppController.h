// The application delegate of the platform side: at launch it makes the window, the GL view and
// the root view controller, runs the maker's start-up (framework services, configuration, the
// APP_ID default, the swipe recognizers), runs the engine application and adds the more-apps
// buttons; afterwards it answers the window's life-cycle states. It is a runtime object: the
// bridge and the kit's more-apps screen send it messages (hideProgressHUD, hideQF, ...).
// Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/input/AppLifecycle.h"
#include "host/ui/LocalNotification.h"
#include "host/runtime/Object.h"
#include "host/runtime/Value.h"

namespace canvas {
class EAGLView;
}
namespace host {
class Button;
class SwipeGestureRecognizer;
class ViewRenderer;
class Window;
}  // namespace host
class RootViewController;

class AppController : public host::Object, public host::AppLifecycle {
 public:
  // The local-notification texts for 1, 7, 21 and 35 days after leaving the app.
  static const char* const kNotificationTexts[4];

  AppController();
  ~AppController() override;
  std::string runtimeClassName() const override { return "AppController"; }

  // The launch. True when the engine application started; false (with a log line) when the GL
  // view could not be made or the engine launch failed; the remaining steps still run when they
  // can.
  bool didFinishLaunching(const host::Value& launchOptions);
  // The maker's start-up: notification helper, framework set-up, configuration defaults,
  // APP_ID, swipe recognizers.
  void doQuillfenInitForApplication(const host::Value& launchOptions);

  // The life cycle (from the window's states).
  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  void applicationWillTerminate();
  void applicationDidReceiveMemoryWarning();
  // A delivered reminder (its dictionary, see notificationValue): logged and passed to the
  // framework's helper.
  void didReceiveLocalNotification(const host::Value& notification);
  // A local notification as a dictionary: "fireDate", "timeZone", "repeatInterval",
  // "applicationIconBadgeNumber", "alertBody".
  static host::Value notificationValue(const host::LocalNotification& notification);

  // host::AppLifecycle: the window's states arrive here.
  void willResignActive() override { applicationWillResignActive(); }
  void didBecomeActive() override { applicationDidBecomeActive(); }
  void didEnterBackground() override { applicationDidEnterBackground(); }
  void willEnterForeground() override { applicationWillEnterForeground(); }
  void didReceiveMemoryWarning() override { applicationDidReceiveMemoryWarning(); }
  void willTerminate() override { applicationWillTerminate(); }

  // Swipes: eight recognizers on the root view, made disabled.
  void setupGestureRecognizer();
  void setEnableGestureRecognizers(bool enabled);
  // Posts "EVENT_SWIPE_GESTURE" with a QFSwipe of the recognizer's direction and fingers.
  void swipeDetected(const host::SwipeGestureRecognizer& recognizer);

  // The more-apps screen and its two buttons: made once, then only shown again.
  void addQF();
  void hideQF();
  void qfColScrBtnPressed(const host::Value& sender);
  // Hooks of the more-apps screen: nothing to do.
  void stopEngine() {}
  void startEngine() {}
  void playSelectSound() {}
  // Takes the progress view away, if one is up.
  void hideProgressHUD();

  const std::shared_ptr<host::Window>& window() const { return window_; }
  const std::shared_ptr<RootViewController>& viewController() const { return viewController_; }
  canvas::EAGLView* glView() const { return glView_.get(); }
  const host::Value& cS() const { return cS_; }
  void setCS(const host::Value& screen) { cS_ = screen; }
  bool appJustLaunched() const { return appJustLaunched_; }
  void setAppJustLaunched(bool value) { appJustLaunched_ = value; }
  const std::vector<std::shared_ptr<host::SwipeGestureRecognizer>>& gestureRecognizers() const {
    return gestureRecognizers_;
  }
  const std::shared_ptr<host::Button>& qfWelcomeCobbit() const { return qfWelcomeCobbit_; }
  const std::shared_ptr<host::Button>& qfRedMyAppsButton() const { return qfRedMyAppsButton_; }

  // The frames the window's view layer draws over the GL frame, before it is presented.
  void drawViewLayer();

 private:
  std::shared_ptr<host::Window> window_;
  std::shared_ptr<RootViewController> viewController_;
  std::shared_ptr<host::Button> qfRedMyAppsButton_;
  std::shared_ptr<host::Button> qfWelcomeCobbit_;
  host::Value cS_;
  std::shared_ptr<host::Button> redButton_;
  bool appJustLaunched_ = false;
  std::vector<std::shared_ptr<host::SwipeGestureRecognizer>> gestureRecognizers_;

  std::unique_ptr<canvas::EAGLView> glView_;
  std::unique_ptr<host::ViewRenderer> viewRenderer_;
};
