// The platform-side application delegate: launch, life cycle, swipes and the more-apps buttons.
#include "app/AppController.h"

#include "app/CollectionScreen.h"
#include "app/GLHostView.h"
#include "app/KitLaunch.h"
#include "app/QFSwipe.h"
#include "app/RootViewController.h"
#include "bridge/ScreenFlags.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCApplication.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/support/CCNotificationCenter.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/UserDefaults.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Application.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/ProgressOverlay.h"
#include "host/ui/SwipeGestureRecognizer.h"
#include "host/ui/ViewRenderer.h"
#include "host/ui/Window.h"

using host::Value;

namespace {

// Tag values set on the two more-apps buttons in addQF; this file never reads them back.
constexpr int kTopButtonTag = 7768789;
constexpr int kBackButtonTag = 876775;

// Wraps the shared host application as a runtime value. The notification helper's messages take it
// as their first argument.
Value application() { return Value(host::Application::shared()); }

// Looks the helper up by its runtime class name on every call instead of keeping a reference to
// it.
Value notificationHelper() { return host::sendClassMessage("qfLocalNotificationHelper", "sharedInstance"); }

// What the bridge and the kit's more-apps screen send the delegate.
void build(host::RuntimeClass& cls) {
  using host::Arguments;
  // Binds each no-argument member to a selector. The handler ignores its arguments and returns an
  // empty value, so the seven actions below share one wrapper. cls is captured by reference; the
  // helper is only called while build runs.
  auto action = [&cls](const char* selector, void (AppController::*member)()) {
    cls.addMethod<AppController>(selector, [member](AppController& self, const Arguments&) {
      (self.*member)();
      return Value();
    });
  };
  action("hideProgressHUD", &AppController::hideProgressHUD);
  action("addQF", &AppController::addQF);
  action("hideQF", &AppController::hideQF);
  action("stopEngine", &AppController::stopEngine);
  action("startEngine", &AppController::startEngine);
  action("playSelectSound", &AppController::playSelectSound);
  action("setupGestureRecognizer", &AppController::setupGestureRecognizer);
  // The bridge and the more-apps screen reach the root controller and the window through these
  // getters. CollectionScreen::appViewController sends "viewController" to get it.
  cls.addMethod<AppController>("viewController",
                               [](AppController& self, const Arguments&) { return Value(self.viewController()); });
  cls.addMethod<AppController>("window", [](AppController& self, const Arguments&) { return Value(self.window()); });
  // The argument is stored as it arrives, without a type check; "cS" returns the same value.
  cls.addMethod<AppController>("setCS:", [](AppController& self, const Arguments& args) {
    self.setCS(args[0]);
    return Value();
  });
  cls.addMethod<AppController>("cS", [](AppController& self, const Arguments&) { return self.cS(); });
  // The sender goes unchanged to the screen's redButtonPressed:, which decides from the screen's
  // position whether to show it or hide it.
  cls.addMethod<AppController>("qfColScrBtnPressed:", [](AppController& self, const Arguments& args) {
    self.qfColScrBtnPressed(args[0]);
    return Value();
  });
  // The argument is read as a boolean and applied to every stored swipe recognizer.
  cls.addMethod<AppController>("setEnableGestureRecognizers:", [](AppController& self, const Arguments& args) {
    self.setEnableGestureRecognizers(args[0].boolValue());
    return Value();
  });
}

// Registered during static initialisation under the same name that runtimeClassName returns, so
// messages to an AppController find the methods added in build.
host::ClassRegistrar appControllerClass("AppController", build);

}  // namespace

// Paired by position with the four day counts in applicationDidEnterBackground, so the two lists
// stay the same length.
const char* const AppController::kNotificationTexts[4] = {
    "A puppy is sick come quick!", "You have a new puppy waiting!",
    "Don't forget about your puppies! They need care!",
    "Don't forget about your puppies! They need constant care!"};

AppController::AppController() = default;

// The pre-present hook is cleared first because its lambda captures this raw and calls
// drawViewLayer. After that, the notification handler is removed and delivery is stopped.
AppController::~AppController() {
  if (glView_) glView_->setBeforePresent(nullptr);
  host::Application::shared()->setLocalNotificationHandler(nullptr);
  host::Application::shared()->stopDelivery();
}

// Steps run in order: window and GL view, root controller, delegate registration, start-up, then
// the engine. setupGestureRecognizer in the start-up needs viewController_ to exist, and
// CollectionScreen::init needs the delegate to be set before addQF.
bool AppController::didFinishLaunching(const Value& launchOptions) {
  const host::DeviceProfile& device = host::DeviceProfile::current();
  // The bounds are in points from the device profile. On a 320 x 480 device, the window and the GL
  // view both get a 0,0,320,480 frame.
  const host::Rect bounds(0, 0, device.pointWidth(), device.pointHeight());
  window_ = std::make_shared<host::Window>(bounds);

  // reset takes ownership of the made view. glView_ may be null when making it fails, so every
  // later use checks it first.
  glView_.reset(canvas::EAGLView::viewWithFrame(canvas::CCRectangle(0, 0, bounds.size.width, bounds.size.height),
                                                canvas::EAGLView::kEAGLColorFormatRGBA8, 0x81A5, false, nullptr,
                                                false, 0));
  if (!glView_) host::logWrite("AppController: the GL view could not be made\n");
  // Multiple touch is turned off on the view's input mapper, when the view has one.
  if (glView_ && glView_->inputMapper()) glView_->inputMapper()->setMultipleTouchEnabled(false);
  // Before each GL frame is presented, the host view layer (buttons and the more-apps screen) is
  // drawn over it. this is captured raw, which is why the destructor removes the hook.
  if (glView_) glView_->setBeforePresent([this] { drawViewLayer(); });
  viewRenderer_ = std::make_unique<host::ViewRenderer>();

  // The controller gets the raw GL view pointer; glView_ keeps ownership.
  viewController_ = std::make_shared<RootViewController>(bounds, glView_.get());
  // Below system version 6.0 the controller's view is added to the window as a plain subview; from
  // 6.0 the controller becomes the window's root. For example, 5.1 takes the first branch.
  if (device.systemVersionNumber() < 6.0f) {
    window_->addSubview(viewController_->view());
  } else {
    window_->setRootViewController(viewController_);
  }
  window_->makeKeyAndVisible();
  // No status bar is drawn over the game.

  gestureRecognizers_.clear();
  // shared_from_this requires this controller to be owned by a shared_ptr already.
  // CollectionScreen::init later finds it through Application::delegate().
  host::Application::shared()->setDelegate(Value(shared_from_this()));
  // Captured weakly, so a reminder that arrives after the controller is gone does nothing.
  // notificationValue turns the struct into the dictionary the helper expects.
  std::weak_ptr<host::Object> weak = shared_from_this();
  host::Application::shared()->setLocalNotificationHandler([weak](const host::LocalNotification& n) {
    if (auto self = std::static_pointer_cast<AppController>(weak.lock()))
      self->didReceiveLocalNotification(notificationValue(n));
  });
  doQuillfenInitForApplication(launchOptions);

  // Stays false when there is no GL view, and in that case the engine is not run.
  bool launched = false;
  if (glView_) {
    // A return value of 0 from run() counts as a launch; any other value is logged.
    launched = canvas::CCApplication::sharedApplication()->run() == 0;
    if (!launched) host::logWrite("AppController: the engine application did not launch\n");
  }

  // Sent whether or not the engine launched.
  host::sendMessage(host::sendClassMessage("TuckboxManager", "shared"), "testFunction");
  // The screen and its two buttons are built once and then hidden at start. Later addQF calls only
  // show them again.
  addQF();
  hideQF();
  // A reminder whose time passed while the program was not running opened it, as a tapped one
  // does: it arrives now, before becoming active cancels the rest.
  host::Application::shared()->deliverDueAtLaunch();
  // The result reflects only the engine launch; the steps before it ran either way.
  return launched;
}

// The helper gets the launch options first. Then come the framework setup, the kit configuration
// defaults, the launch flag, the APP_ID copy and, last, the swipe recognizers.
void AppController::doQuillfenInitForApplication(const Value& launchOptions) {
  host::sendMessage(notificationHelper(), "appDidFinishLaunching:withOptions:", {application(), launchOptions});
  host::sendMessage(host::sendClassMessage("TuckboxManager", "shared"), "setup");
  loadKitConfigurationDefaults();
  // Set here and cleared only through setAppJustLaunched.
  appJustLaunched_ = true;
  host::UserDefaults& defaults = host::UserDefaults::standard();
  // A missing "APP_ID" removes the default.
  defaults.setObject("APP_ID", host::Bundle::infoValue("APP_ID"));
  defaults.synchronize();
  // The recognizers are made here but left disabled until setEnableGestureRecognizers: turns them
  // on.
  setupGestureRecognizer();
}

// --- life cycle ------------------------------------------------------------------------------

void AppController::applicationWillResignActive() { canvas::CCDirector::sharedDirector()->pause(); }

// The helper is told first, then the engine resumes. The icon badge is reset to 0 and every
// pending local notification is cancelled, including the reminders scheduled on entering the
// background.
void AppController::applicationDidBecomeActive() {
  host::sendMessage(notificationHelper(), "appBecameActiveNotificationSetup:", {application()});
  canvas::CCDirector::sharedDirector()->resume();
  host::Application::shared()->setApplicationIconBadgeNumber(0);
  host::Application::shared()->cancelAllLocalNotifications();
}

// "enteredBackground" is written and synchronised before the engine's own background handler runs.
// "lastDateUsed" is stored afterwards.
void AppController::applicationDidEnterBackground() {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setBool("enteredBackground", true);
  defaults.synchronize();
  canvas::CCApplication::sharedApplication()->applicationDidEnterBackground();
  // Stored as seconds from the host clock.
  defaults.setDate("lastDateUsed", host::Clock::current().nowSeconds());
  defaults.synchronize();
  // Day counts are paired by index with kNotificationTexts: day 1 gets the first text and day 35
  // gets the fourth.
  Value::List days{Value(1), Value(7), Value(21), Value(35)};
  Value::List texts;
  for (const char* text : kNotificationTexts) texts.emplace_back(text);
  host::sendMessage(notificationHelper(), "localNotificationSetup:withDays:withMessages:",
                    {application(), Value(days), Value(texts)});
  // Whatever was set without synchronize is on disk before the program may be ended unseen.
  // "saved" only when the file was written; the store's own warning says why it was not.
  const bool saved = host::UserDefaults::saveStandardIfNeeded();
  host::logWrite(saved ? "AppController: in the background, settings saved\n"
                       : "AppController: in the background, settings not saved\n");
  // From here the platform watches the reminders just scheduled and shows those that fall due.
  host::Application::shared()->didEnterBackground();
}

// The engine is told first; reminders delivered meanwhile follow.
void AppController::applicationWillEnterForeground() {
  canvas::CCApplication::sharedApplication()->applicationWillEnterForeground();
  // Reminders shown meanwhile arrive before becoming active cancels the rest.
  host::Application::shared()->willEnterForeground();
}

void AppController::applicationWillTerminate() {}

// Drops the engine's cached data. It then posts TEXTURE_CACHE_PURGED so that any observer
// registered under that name hears of it.
void AppController::applicationDidReceiveMemoryWarning() {
  canvas::CCDirector::sharedDirector()->purgeCachedData();
  canvas::CCNotificationCenter::sharedNotificationCenter()->postNotification("TEXTURE_CACHE_PURGED");
  canvas::CCLogDebug("***TEXTURE CACHE PURGED***");
}

// The integer fields are widened to long long to fit a Value. These keys are the ones
// didReceiveLocalNotification reads and passes on.
Value AppController::notificationValue(const host::LocalNotification& n) {
  return Value(Value::Dictionary{{"fireDate", Value(n.fireDate)},
                                 {"timeZone", Value(n.timeZone)},
                                 {"repeatInterval", Value(static_cast<long long>(n.repeatInterval))},
                                 {"applicationIconBadgeNumber", Value(static_cast<long long>(n.applicationIconBadgeNumber))},
                                 {"alertBody", Value(n.alertBody)}});
}

// The alert text goes through printable before it is logged. The selector is spelled exactly as
// the helper registers it.
void AppController::didReceiveLocalNotification(const Value& notification) {
  host::logWrite("AppController: received the local notification \"" +
                 host::printable(notification["alertBody"].text()) + "\"\n");
  host::sendMessage(notificationHelper(), "recievedLocalNotificationSetup:withNotification:",
                    {application(), notification});
}

// --- swipes ----------------------------------------------------------------------------------

void AppController::setupGestureRecognizer() {
  host::logWrite(host::LogLevel::Debug, "setup gesture recognizer\n");
  struct Kind {
    int direction;
    int touches;
  };
  // Eight kinds: the four directions with two fingers, then the four with one finger. Each kind
  // gets its own recognizer, since a recognizer carries one direction and one touch count.
  static const Kind kKinds[] = {{host::kSwipeDown, 2}, {host::kSwipeUp, 2}, {host::kSwipeLeft, 2},
                                {host::kSwipeRight, 2}, {host::kSwipeDown, 1}, {host::kSwipeUp, 1},
                                {host::kSwipeLeft, 1},  {host::kSwipeRight, 1}};
  // A weak capture, so the recognizers kept by the view do not keep the controller alive.
  std::weak_ptr<host::Object> weakSelf = weak_from_this();
  for (const Kind& kind : kKinds) {
    auto recognizer = std::make_shared<host::SwipeGestureRecognizer>([weakSelf](host::GestureRecognizer& r) {
      auto self = std::static_pointer_cast<AppController>(weakSelf.lock());
      if (self) self->swipeDetected(static_cast<host::SwipeGestureRecognizer&>(r));
    });
    recognizer->setDirection(kind.direction);
    recognizer->setNumberOfTouchesRequired(kind.touches);
    // Each recognizer is added to the root view and also kept in gestureRecognizers_, so that
    // setEnableGestureRecognizers reaches all of them.
    viewController_->view()->addGestureRecognizer(recognizer);
    gestureRecognizers_.push_back(recognizer);
  }
  // Swipes reach the engine only after setEnableGestureRecognizers: is sent with true.
  setEnableGestureRecognizers(false);
}

void AppController::setEnableGestureRecognizers(bool enabled) {
  host::logWrite(host::LogLevel::Debug,
                 "gestureRecognizers count is " + std::to_string(gestureRecognizers_.size()) + "\n");
  // With an empty list this only logs a count of 0.
  for (auto& recognizer : gestureRecognizers_) recognizer->setEnabled(enabled);
}

void AppController::swipeDetected(const host::SwipeGestureRecognizer& recognizer) {
  // The swipe carries the direction and touch count the recognizer was set up with, not the
  // fingers actually used.
  QFSwipe* swipe = QFSwipe::create();
  swipe->setDirection(recognizer.direction());
  swipe->setNumberOfTouches(recognizer.numberOfTouchesRequired());
  canvas::CCNotificationCenter::sharedNotificationCenter()->postNotification("EVENT_SWIPE_GESTURE", swipe);
}

// --- the more-apps screen --------------------------------------------------------------------

void AppController::addQF() {
  // qfRedMyAppsButton_ is set only at the end of the first run and together with qfWelcomeCobbit_,
  // so both are non-null here. A later call just shows both buttons and returns.
  if (qfRedMyAppsButton_) {
    qfWelcomeCobbit_->setHidden(false);
    qfRedMyAppsButton_->setHidden(false);
    return;
  }
  std::shared_ptr<host::View> root = viewController_->view();
  // The kit's more-apps screen, reached by its runtime class name.
  CollectionScreen::registerRuntimeClasses();
  // The screen is made through its runtime class name, so cS_ holds a Value and every call to it
  // goes through sendMessage.
  cS_ = host::sendClassMessage("CollectionScreen", "new");
  // addToView puts the backdrop and scroll view under the root view, moved down by the screen
  // height, which keeps them out of sight.
  host::sendMessage(cS_, "addToView:", {Value(root)});

  std::weak_ptr<host::Object> weakSelf = weak_from_this();
  // Both buttons share this action and pass themselves as the sender. A press after the controller
  // is gone does nothing.
  auto pressed = [weakSelf](host::Control& sender) {
    auto self = std::static_pointer_cast<AppController>(weakSelf.lock());
    if (self) self->qfColScrBtnPressed(Value(sender.shared_from_this()));
  };

  auto top = std::make_shared<host::Button>();
  // The image is chosen by the layout flag. The frame is the image's size at the origin, or zero
  // when no image is found.
  std::shared_ptr<host::Image> topImage =
      host::Image::named(isTabletLayout ? "qfcs_ipad_top_silver.png" : "qf_welcome_cobbit_hi.png");
  top->setImage(topImage, host::kControlStateNormal);
  top->setFrame(host::Rect(host::Point(), topImage ? topImage->size() : host::Size()));
  top->addAction(host::kControlEventTouchUpInside, pressed);
  top->setTag(kTopButtonTag);
  root->addSubview(top);
  qfWelcomeCobbit_ = top;

  auto back = std::make_shared<host::Button>();
  // The back image is chosen by the layout flag; with no image the frame is zero-sized.
  std::shared_ptr<host::Image> backImage = host::Image::named(isTabletLayout ? "qf_btn_back@2x.png" : "qf_btn_back.png");
  back->setFrame(host::Rect(host::Point(), backImage ? backImage->size() : host::Size()));
  back->addAction(host::kControlEventTouchUpInside, pressed);
  back->setImage(backImage, host::kControlStateNormal);
  back->setImage(backImage, host::kControlStateSelected);
  root->addSubview(back);
  // Centred at fixed points: 674,49 on a tablet and 273,25 otherwise.
  back->setCenter(isTabletLayout ? host::Point{674, 49} : host::Point{273, 25});
  back->setTag(kBackButtonTag);
  qfRedMyAppsButton_ = back;
  // redButton_ holds the same button as qfRedMyAppsButton_.
  redButton_ = back;

  host::sendMessage(cS_, "refreshCollectionScreen");
}

// Before addQF has built the buttons, this does nothing.
void AppController::hideQF() {
  if (!qfRedMyAppsButton_) return;
  qfWelcomeCobbit_->setHidden(true);
  qfRedMyAppsButton_->setHidden(true);
}

void AppController::qfColScrBtnPressed(const Value& sender) { host::sendMessage(cS_, "redButtonPressed:", {sender}); }

void AppController::hideProgressHUD() { host::ProgressOverlay::dismiss(); }

// --- drawing ---------------------------------------------------------------------------------

void AppController::drawViewLayer() {
  // Skips drawing while any of the three is unset, for example after a failed GL view.
  if (!glView_ || !window_ || !viewRenderer_) return;
  // Over the game's picture, wherever it is fitted on the drawable.
  const host::PictureFit& fit = glView_->pictureFit();
  // The whole window is drawn into a surface of the drawable's pixel size, inside the rectangle
  // where the game picture is fitted, so the view layer lines up with the game.
  viewRenderer_->draw(*window_, static_cast<int>(glView_->surfaceSize().width),
                      static_cast<int>(glView_->surfaceSize().height),
                      host::Rect(float(fit.x), float(fit.y), float(fit.width), float(fit.height)));
}
