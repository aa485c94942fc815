// Scheduling and cancelling the come-back reminders; the helper's runtime selectors.
#include "framework/qfLocalNotificationHelper.h"

#include <algorithm>
#include <cstdint>

#include "framework/TuckboxManager.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Console.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/Application.h"

namespace {

// This yields null when the value holds no application, and every caller checks for that before
// use.
std::shared_ptr<host::Application> applicationOf(const host::Value& value) {
  return value.objectAs<host::Application>();
}

const double kSecondsPerDay = 86400.0;

}  // namespace

// This is a function-local static: it is created on the first call with thread-safe
// initialisation, and later calls return the same instance.
std::shared_ptr<qfLocalNotificationHelper> qfLocalNotificationHelper::sharedInstance() {
  static std::shared_ptr<qfLocalNotificationHelper> instance = std::make_shared<qfLocalNotificationHelper>();
  return instance;
}

// The method registers only when the manager asks for it, and it clears the launching
// application's badge.
void qfLocalNotificationHelper::appDidFinishLaunching(const host::Value& application, const host::Value&) {
  if (TuckboxManager::shared()->shouldRegisterForNotifications()) registerForNotifications();
  if (auto app = applicationOf(application)) app->setApplicationIconBadgeNumber(0);
}

void qfLocalNotificationHelper::registerForNotifications() {
  host::Application::shared()->registerUserNotificationSettings(host::Application::Badge | host::Application::Sound |
                                                               host::Application::Alert);
}

// One reminder is scheduled for each pair of day offset and message, and extra entries in the
// longer list are ignored.
void qfLocalNotificationHelper::localNotificationSetup(const host::Value& application, const host::Value& days,
                                                       const host::Value& messages) {
  if (!TuckboxManager::shared()->shouldEnableNotifications()) {
    host::systemLog("Notifications disabled", host::LogLevel::Debug);
    return;
  }
  host::systemLog("** Local notification Setup start **", host::LogLevel::Debug);
  auto app = applicationOf(application);
  const host::Value::List& offsets = days.list();
  const host::Value::List& texts = messages.list();
  // For example, days [1, 3, 7] with two messages schedules two reminders, for days 1 and 3.
  std::size_t count = std::min(offsets.size(), texts.size());
  double now = host::Clock::current().nowSeconds();
  std::string zone = host::Application::defaultTimeZoneName();
  for (std::size_t i = 0; i < count; ++i) {
    // Wide arithmetic: a day count times 86,400 overflows 32 bits past 24,855 days.
    double offset = static_cast<double>(offsets[i].integerValue()) * kSecondsPerDay;
    host::LocalNotification note;
    // Every offset counts from the same moment, so 3 days gives now plus 259,200 seconds.
    note.fireDate = now + offset;
    note.timeZone = zone;
    note.repeatInterval = 0;
    // The first two reminders carry badge 0 and each later one carries 1.
    note.applicationIconBadgeNumber = i < 2 ? 0 : 1;
    note.alertBody = texts[i].text();
    // When the value holds no application nothing is scheduled, though the loop still runs.
    if (app) app->scheduleLocalNotification(note);
  }
  host::systemLog("** Local notification Setup finished **", host::LogLevel::Debug);
}

void qfLocalNotificationHelper::appBecameActiveNotificationSetup(const host::Value& application) {
  host::Application::shared()->setApplicationIconBadgeNumber(0);
  // The method clears the badge on the shared application, then cancels every pending reminder
  // through the given one.
  if (auto app = applicationOf(application)) app->cancelAllLocalNotifications();
}

// The method only clears the badge; the notification argument is unused.
void qfLocalNotificationHelper::recievedLocalNotificationSetup(const host::Value& application, const host::Value&) {
  if (auto app = applicationOf(application)) app->setApplicationIconBadgeNumber(0);
}

// This takes the same arguments as localNotificationSetup and does nothing.
void qfLocalNotificationHelper::localNotificationSetupAlternate(const host::Value&, const host::Value&,
                                                                const host::Value&) {}

namespace {

using host::Arguments;
using host::Value;

// Each registered selector forwards its runtime arguments by position to the member above and
// returns an empty value; sharedInstance is registered as a class method.
host::ClassRegistrar helperClass("qfLocalNotificationHelper", [](host::RuntimeClass& cls) {
  using Helper = qfLocalNotificationHelper;
  cls.addClassMethod("sharedInstance", [](const Arguments&) { return Value(Helper::sharedInstance()); });
  cls.addMethod<Helper>("appDidFinishLaunching:withOptions:", [](Helper& self, const Arguments& a) {
    self.appDidFinishLaunching(a[0], a[1]);
    return Value();
  });
  cls.addMethod<Helper>("registerForNotifications", [](Helper& self, const Arguments&) {
    self.registerForNotifications();
    return Value();
  });
  cls.addMethod<Helper>("localNotificationSetup:withDays:withMessages:", [](Helper& self, const Arguments& a) {
    self.localNotificationSetup(a[0], a[1], a[2]);
    return Value();
  });
  cls.addMethod<Helper>("appBecameActiveNotificationSetup:", [](Helper& self, const Arguments& a) {
    self.appBecameActiveNotificationSetup(a[0]);
    return Value();
  });
  cls.addMethod<Helper>("recievedLocalNotificationSetup:withNotification:", [](Helper& self, const Arguments& a) {
    self.recievedLocalNotificationSetup(a[0], a[1]);
    return Value();
  });
  cls.addMethod<Helper>("localNotificationSetupAlternate:withDays:withMessages:", [](Helper& self, const Arguments& a) {
    self.localNotificationSetupAlternate(a[0], a[1], a[2]);
    return Value();
  });
});

}  // namespace
