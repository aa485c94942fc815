// A local notification as the application schedules it: when it fires, in which time zone,
// whether it repeats, the icon badge number it sets and the text it shows.
#pragma once

#include <cstdint>
#include <string>

namespace host {

struct LocalNotification {
  double fireDate = 0;          // seconds since 1970-01-01 00:00:00 UTC
  std::string timeZone;         // a time-zone name ("Europe/London"); empty = floating
  std::int64_t repeatInterval = 0;  // 0: fires once
  std::int64_t applicationIconBadgeNumber = 0;
  std::string alertBody;

  bool operator==(const LocalNotification& o) const {
    return fireDate == o.fireDate && timeZone == o.timeZone && repeatInterval == o.repeatInterval &&
           applicationIconBadgeNumber == o.applicationIconBadgeNumber && alertBody == o.alertBody;
  }
};

}  // namespace host
