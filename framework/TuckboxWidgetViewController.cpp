// The floating widget's icon, countdown, placement and press.
#include "framework/TuckboxWidgetViewController.h"

#include "framework/FrameworkNotifications.h"
#include "framework/NextAppIcon.h"
#include "framework/RemoteConfigManager.h"
#include "framework/ScreenActions.h"
#include "framework/TuckboxManager.h"
#include "framework/TuckboxWidgetLayout.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/RunLoop.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/ImageView.h"
#include "host/ui/Label.h"
#include "host/ui/Window.h"

// tablet_ picks the larger measures, and the layout fills the outlets during this call.
void TuckboxWidgetViewController::loadView() { setView(TuckboxWidgetLayout::build(*this, tablet_)); }

std::shared_ptr<host::Image> TuckboxWidgetViewController::lookUpIcon() {
  // The file name is kept so that missingAppIconWasDownloaded can later ask the manager for the
  // downloaded image under the same name.
  iconString = NextAppIcon::fileName();
  return NextAppIcon::image(iconString);
}

void TuckboxWidgetViewController::viewDidLoad() {
  auto icon = lookUpIcon();
  if (widgetIcon) widgetIcon->setImage(icon);
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  auto self = shared_from_this();
  center.addObserver(self, "missingAppIconWasDownloaded:", MissingAppIconWasDownloadedNotification());
  center.addObserver(self, "widgetStatusUpdatedNotificationReceived:", WidgetStatusUpdatedNotification());
  // With no icon known the tile stays hidden until a status update or a finished download supplies
  // one.
  if (widgetView) widgetView->setHidden(!icon);
  // The label first shows the manager's current string, so it has text before the first timer
  // notification arrives.
  if (timerLabel) timerLabel->setText(TuckboxManager::shared()->widgetSecondsRemainingString);
  center.addObserver(self, "updateTimerLabelNotificationReceived:", WidgetTimerUpdatedNotification());
}

void TuckboxWidgetViewController::updateTimerLabelNotificationReceived(const host::Value&) {
  if (timerLabel) timerLabel->setText(TuckboxManager::shared()->widgetSecondsRemainingString);
}

void TuckboxWidgetViewController::widgetStatusUpdatedNotificationReceived(const host::Value&) {
  updateWidgetStatus();
}

void TuckboxWidgetViewController::updateWidgetStatus() {
  host::consolePrint("updateWidgetStatus", host::LogLevel::Debug);
  // The switch is read only while the title scene shows; unset counts as off.
  bool visible =
      introSceneIsShowing && RemoteConfigManager::shared()->configQFWidgetIsEnabled.value_or(false);
  host::consolePrint(std::string("widgetVisible ") + (visible ? "true" : "false"), host::LogLevel::Debug);
  if (!visible || !widgetView || !widgetIcon) return;
  widgetIcon->setImage(lookUpIcon());
  // If no icon can be found, the method returns and leaves the widget as it was.
  if (!widgetIcon->image()) return;
  host::Window* window = host::Window::keyWindow();
  if (!window) {
    host::consolePrint("TuckboxWidgetViewController: no window to place the widget in");
    return;
  }
  float screenHeight = window->bounds().size.height;
  // getWidgetYLocation hides the manager's widget view, which is the tagged tile addWidget took
  // from this controller. The setHidden(false) below therefore has to come after this lookup.
  double location = TuckboxManager::shared()->getWidgetYLocation();
  // A value of -1 (no record) or 0 puts the centre at half the screen height; 0.3 on an 800-point
  // screen puts it at y 240.
  float fraction = location == -1 || location == 0 ? 0.5f : float(location);
  widgetView->setCenter(host::Point{widgetView->frame().size.width / 2, screenHeight * fraction});
  widgetView->setHidden(false);
  std::shared_ptr<host::View> view = widgetView;
  std::shared_ptr<host::ImageView> icon = widgetIcon;
  // The fade starts from whatever alpha the views hold. After a download both are set to 0, so the
  // tile appears over kFadeInDuration.
  host::View::animate(kFadeInDuration, 0, host::kAnimationCurveEaseOut, [view, icon] {
    icon->setAlpha(1);
    view->setAlpha(1);
  });
}

void TuckboxWidgetViewController::missingAppIconWasDownloaded(const host::Value&) {
  host::consolePrint("missingAppIconWasDownloaded", host::LogLevel::Debug);
  // The method acts only while the icon has no image; an icon already shown is left alone.
  if (!widgetIcon || widgetIcon->image()) return;
  std::weak_ptr<host::Object> weak = weak_from_this();
  // The work is posted to the main run loop with a weak reference, so a controller released before
  // it runs is skipped.
  host::RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<TuckboxWidgetViewController>(weak.lock());
    if (!self || !self->widgetView || !self->widgetIcon) return;
    self->widgetIcon->setAlpha(0);
    self->widgetView->setAlpha(0);
    self->widgetIcon->setImage(TuckboxManager::shared()->downloadedAppIcon(self->iconString));
    self->updateWidgetStatus();
  });
}

void TuckboxWidgetViewController::widgetPressed() {
  TuckboxManager::shared()->showSideMenu(nullptr);
  ScreenActions::logEvent("widgetPressed");
  host::consolePrint("TuckboxWidgetViewController - widgetPressed", host::LogLevel::Debug);
}

void TuckboxWidgetViewController::closeButtonPressed() {
  dismiss(true, [] {});
}

namespace {

using Widget = TuckboxWidgetViewController;

// This exposes the actions and the three notification handlers to the runtime, under the selector
// names that viewDidLoad's observers and the layout's button use.
void build(host::RuntimeClass& cls) {
  ScreenActions::addActions<Widget>(cls, {{"updateWidgetStatus", &Widget::updateWidgetStatus},
                                          {"widgetPressed", &Widget::widgetPressed},
                                          {"closeButtonPressed", &Widget::closeButtonPressed},
                                          {"privacyButtonPressed", &Widget::privacyButtonPressed}});
  // The wrapper passes the first runtime argument to the member and returns an empty value for the
  // selector.
  auto observer = [&cls](const char* selector, void (Widget::*member)(const host::Value&)) {
    cls.addMethod<Widget>(selector, [member](Widget& self, const host::Arguments& args) {
      (self.*member)(args[0]);
      return host::Value();
    });
  };
  observer("updateTimerLabelNotificationReceived:", &Widget::updateTimerLabelNotificationReceived);
  observer("widgetStatusUpdatedNotificationReceived:", &Widget::widgetStatusUpdatedNotificationReceived);
  observer("missingAppIconWasDownloaded:", &Widget::missingAppIconWasDownloaded);
}

host::ClassRegistrar widgetClass("TuckboxWidgetViewController", build);

}  // namespace
