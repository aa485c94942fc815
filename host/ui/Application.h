// The application object, notification side: the icon badge number, the scheduled local
// notifications and the registration for notification settings. The badge and the schedule
// are kept in Library/LocalNotifications.json in the app's home (written atomically), so they
// survive a restart and a person can read what was scheduled. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Object.h"
#include "host/ui/LocalNotification.h"

namespace host {

class Application : public Object {
 public:
  // Notification types that can be registered for (a bit mask).
  enum NotificationType : unsigned { Badge = 1, Sound = 2, Alert = 4 };

  // The one application of the process.
  static std::shared_ptr<Application> shared();

  std::string runtimeClassName() const override { return "Application"; }

  std::int64_t applicationIconBadgeNumber() const;
  // Returns false (and logs) when the store could not be written.
  bool setApplicationIconBadgeNumber(std::int64_t number);

  bool scheduleLocalNotification(const LocalNotification& notification);
  std::vector<LocalNotification> scheduledLocalNotifications() const;
  bool cancelAllLocalNotifications();

  // Asks for permission to show the given types (with no categories); the answer is recorded.
  void registerUserNotificationSettings(unsigned types);
  // The types last registered for, 0 when never asked.
  unsigned registeredNotificationTypes() const { return registeredTypes_; }

  // The file of the store in the current app home.
  static std::string storePath();
  // The name of the default time zone ($TZ, else /etc/localtime's zone, else "UTC").
  static std::string defaultTimeZoneName();

 private:
  struct Store {
    std::int64_t badge = 0;
    std::vector<LocalNotification> scheduled;
  };
  Store load() const;
  bool save(const Store& store) const;

  unsigned registeredTypes_ = 0;
};

}  // namespace host
