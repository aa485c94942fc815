// Reminders for the player to come back: when the app goes to the background it schedules
// local notifications at the day offsets the app gives; when it comes back they are cancelled
// and the icon badge is cleared. Whether anything is scheduled, and whether permission is
// asked at launch, is TuckboxManager's decision. Reached by the app through runtime messages.
#pragma once

#include <memory>
#include <string>

#include "host/runtime/Object.h"
#include "host/runtime/Value.h"

class qfLocalNotificationHelper : public host::Object {
 public:
  static std::shared_ptr<qfLocalNotificationHelper> sharedInstance();
  std::string runtimeClassName() const override { return "qfLocalNotificationHelper"; }

  // An application argument that is not the host's application object is treated as nil:
  // the messages it would receive do nothing.
  void appDidFinishLaunching(const host::Value& application, const host::Value& options);
  void registerForNotifications();
  void localNotificationSetup(const host::Value& application, const host::Value& days, const host::Value& messages);
  void appBecameActiveNotificationSetup(const host::Value& application);
  void recievedLocalNotificationSetup(const host::Value& application, const host::Value& notification);
  void localNotificationSetupAlternate(const host::Value& application, const host::Value& days,
                                       const host::Value& messages);
};
