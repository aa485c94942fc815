// The service manager's floating widget: installing its view, its height from the app
// catalogue, showing and hiding it with the app's title scene, and the next app's launch title.
#include "framework/FrameworkBundle.h"
#include "framework/FrameworkNotifications.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/RemoteConfigManager.h"
#include "framework/TuckboxManager.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/UserDefaults.h"
#include "host/ui/UserNotificationCenter.h"
#include "host/ui/View.h"
#include "host/ui/Window.h"

bool introSceneIsShowing = false;

namespace {

// The share of the screen height at which the widget's centre sits: 0 and -1 (no record) mean
// the middle.
float heightFraction(double location) { return location == -1 || location == 0 ? 0.5f : float(location); }

}  // namespace

void TuckboxManager::addWidget() {
  auto root = rootViewController("add the widget");
  if (!root) return;
  auto controller = FrameworkStoryboards::instantiate(
      FrameworkStoryboards::kMain,
      isIpad ? FrameworkStoryboards::kWidgetIpadScene : FrameworkStoryboards::kWidgetScene);
  if (!controller) return;
  auto floating = controller->view()->viewWithTag(kWidgetViewTag);
  if (!floating) {
    host::consolePrint("TuckboxManager: the widget scene has no view tagged " +
                       std::to_string(kWidgetViewTag));
    return;
  }
  // A later widget replaces the earlier one.
  if (widgetView) widgetView->removeFromSuperview();
  if (auto earlier = widgetController_.lock()) earlier->removeFromParent();
  widgetView = floating;
  widgetView->removeFromSuperview();

  std::shared_ptr<host::ViewController> hostController =
      root->children().empty() ? root : root->children().front();
  hostController->view()->addSubview(widgetView);
  hostController->addChild(controller);
  controller->didMoveToParent(hostController.get());
  widgetController_ = controller;

  host::Window* window = host::Window::keyWindow();
  float screenHeight = window ? window->bounds().size.height : 0;
  double location = getWidgetYLocation();
  widgetView->setCenter(
      host::Point{widgetView->frame().size.width / 2, screenHeight * heightFraction(location)});
  root->view()->setNeedsLayout();
  root->view()->layoutIfNeeded();
  widgetView->setNeedsLayout();
  widgetView->layoutIfNeeded();
}

double TuckboxManager::getWidgetYLocation() {
  if (widgetView) widgetView->setHidden(true);
  host::consolePrint("", host::LogLevel::Debug);
  if (FrameworkBundle::path().empty()) {
    host::consolePrint("TuckboxManager: the framework bundle is missing; the widget goes to the middle");
    return -1;
  }
  std::string identifier = host::Bundle::infoValue("CFBundleIdentifier").stringValue();
  auto items = RemoteConfigManager::shared()->getTuckboxItemsArray();
  if (!items || identifier.empty()) return -1;
  for (const TuckboxItem& item : *items)
    if (item.bundleId == identifier) return double(item.widgetYLocation);
  return -1;
}

void TuckboxManager::didEnterIntroScene() {
  introSceneIsShowing = true;
  host::NotificationCenter::defaultCenter().post(WidgetStatusUpdatedNotification());
  // A switch the remote configuration has not set yet counts as off.
  if (!RemoteConfigManager::shared()->configQFWidgetIsEnabled.value_or(false)) return;
  if (widgetView) {
    std::shared_ptr<host::View> view = widgetView;
    view->setHidden(false);
    view->setTransform(host::Transform::translation(-view->frame().size.width, 0));
    host::View::animate(kWidgetSlideDuration, [view] { view->setTransform(host::Transform::identity()); });
  }
  host::consolePrint("", host::LogLevel::Debug);
}

void TuckboxManager::didExitIntroScene() {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setBool("shownLadlewickPopupOnPlayPress", false);
  defaults.synchronize();
  // The settings arrive on another thread; the count touches the user defaults, so it runs on
  // the main run loop.
  host::UserNotificationCenter::getNotificationSettings(
      [](host::UserNotificationCenter::AuthorizationStatus status) {
        if (status != host::UserNotificationCenter::AuthorizationStatus::Authorized) return;
        host::RunLoop::main().post([] { shared()->countRegisteredApp(); });
      });
  introSceneIsShowing = false;
  if (widgetView) widgetView->setHidden(true);
  host::consolePrint("", host::LogLevel::Debug);
}

std::string TuckboxManager::getLaunchNameForAppWithBundleIdSubstring(const std::string& substring) {
  host::consolePrint("", host::LogLevel::Debug);
  if (FrameworkBundle::path().empty()) {
    host::consolePrint("TuckboxManager: the framework bundle is missing; no launch title");
    return "";
  }
  // An empty text names no app.
  if (substring.empty()) return "";
  auto items = RemoteConfigManager::shared()->getTuckboxItemsArray();
  if (!items) return "";
  for (const TuckboxItem& item : *items)
    if (item.bundleId.find(substring) != std::string::npos) return item.launchScreenTitle;
  return "";
}
