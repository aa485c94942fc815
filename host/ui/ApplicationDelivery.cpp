// The application's delivery of scheduled notifications: watched on the main run loop while in
// the background, shown on the desktop, handed to the delegate on return and at launch.
#include <algorithm>
#include <filesystem>

#include "host/foundation/Bundle.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/RunLoop.h"
#include "host/ui/Application.h"
#include "host/ui/DesktopNotifier.h"

namespace host {
namespace {

// The title of a desktop notification: the bundle's name ("Pawclinic" for Pawclinic.app).
std::string applicationTitle() {
  std::string name = std::filesystem::path(Bundle::mainPath()).stem().string();
  return name.empty() ? std::string("Reminder") : name;
}

}  // namespace

void Application::didEnterBackground() {
  shownInBackground_.clear();
  watchSchedule();
}

void Application::watchSchedule() {
  if (watchTimer_) RunLoop::main().cancelTimer(*watchTimer_);
  watchTimer_.reset();
  const double now = Clock::current().nowSeconds();
  for (const LocalNotification& n : takeDueLocalNotifications(now)) present(n);
  std::vector<LocalNotification> scheduled = scheduledLocalNotifications();
  if (scheduled.empty()) return;
  double next = scheduled.front().fireDate;
  for (const LocalNotification& n : scheduled) next = std::min(next, n.fireDate);
  std::weak_ptr<Object> weak = weak_from_this();
  // One timer for the earliest; it looks again when it fires (the clock is a wall clock, so a
  // sleeping machine finds the overdue ones at once when it wakes).
  watchTimer_ = RunLoop::main().addTimer(std::max(0.0, next - now), false, [weak] {
    auto self = std::static_pointer_cast<Application>(weak.lock());
    if (!self) return;
    self->watchTimer_.reset();
    self->watchSchedule();
  });
}

void Application::present(const LocalNotification& notification) {
  logWrite("Application: local notification due: " + printable(notification.alertBody) + "\n");
  // A badge number of 0 leaves the icon's badge as it is.
  if (notification.applicationIconBadgeNumber > 0)
    setApplicationIconBadgeNumber(notification.applicationIconBadgeNumber);
  if (presenter_)
    presenter_(notification);
  else
    DesktopNotifier::show(applicationTitle(), notification.alertBody);
  shownInBackground_.push_back(notification);
}

void Application::willEnterForeground() {
  if (watchTimer_) RunLoop::main().cancelTimer(*watchTimer_);
  watchTimer_.reset();
  // What fell due after the last look (a machine that slept) arrives with the rest.
  std::vector<LocalNotification> arrived = std::move(shownInBackground_);
  shownInBackground_.clear();
  for (const LocalNotification& n : takeDueLocalNotifications(Clock::current().nowSeconds()))
    arrived.push_back(n);
  for (const LocalNotification& n : arrived)
    if (deliveryHandler_) deliveryHandler_(n);
}

bool Application::deliverDueAtLaunch() {
  std::vector<LocalNotification> due = takeDueLocalNotifications(Clock::current().nowSeconds());
  if (due.empty()) return false;
  logWrite("Application: launched after the local notification: " + printable(due.back().alertBody) + "\n");
  if (deliveryHandler_) deliveryHandler_(due.back());
  return true;
}

void Application::stopDelivery() {
  if (watchTimer_) RunLoop::main().cancelTimer(*watchTimer_);
  watchTimer_.reset();
  shownInBackground_.clear();
}

}  // namespace host
