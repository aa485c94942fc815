// The application object: the icon badge number, the scheduled local notifications, the
// registration for notification settings, the application delegate and the opening of URLs.
// The badge and the schedule are kept in Library/LocalNotifications.json in the app's home
// (written atomically), so they survive a restart and a person can read what was scheduled;
// while that file cannot be written, the store last changed is kept in memory and read from there.
// URLs open through the desktop's opener (xdg-open), spawned without a shell with the URL as its
// one argument; only http, https and mailto URLs open. Scheduled notifications are delivered as
// the system delivers them (see "Delivery" below). Main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/runtime/Object.h"
#include "host/runtime/Value.h"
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
  // Removes the scheduled notifications whose time (seconds since 1970) is at or before now and
  // returns them, earliest first. They stay removed even when the store cannot be written: the
  // application keeps the store in memory until it can.
  std::vector<LocalNotification> takeDueLocalNotifications(double now);

  // --- Delivery -------------------------------------------------------------------------------
  // As the system does it: while the application is in the background, a scheduled notification
  // that falls due leaves the schedule, is shown on the desktop (its badge number becomes the
  // icon's) and is kept; when the application comes back to the front the kept ones go to the
  // handler, in order. At launch, a notification whose time passed while the program was not
  // running is handed over as the one the user opened. Times are read from host::Clock.
  using LocalNotificationHandler = std::function<void(const LocalNotification&)>;
  // Where delivered notifications go (the application delegate); null drops them.
  void setLocalNotificationHandler(LocalNotificationHandler handler) { deliveryHandler_ = std::move(handler); }
  // How a notification is shown in the background; the desktop's notification service when null.
  using LocalNotificationPresenter = std::function<void(const LocalNotification&)>;
  void setLocalNotificationPresenter(LocalNotificationPresenter presenter) { presenter_ = std::move(presenter); }
  // Starts watching the schedule (call after the application's own background step, which
  // schedules its reminders).
  void didEnterBackground();
  // Stops watching and hands the notifications shown meanwhile to the handler.
  void willEnterForeground();
  // At launch: every notification already due leaves the schedule and the latest of them goes to
  // the handler. False when none was due.
  bool deliverDueAtLaunch();
  // Stops watching and forgets what was shown, delivering nothing (the program is ending).
  void stopDelivery();

  // Asks for permission to show the given types (with no categories); the answer is recorded.
  void registerUserNotificationSettings(unsigned types);
  // The types last registered for, 0 when never asked.
  unsigned registeredNotificationTypes() const { return registeredTypes_; }

  // The application delegate, a runtime object the bridge sends messages to (nil until set).
  void setDelegate(const Value& delegate) { delegate_ = delegate; }
  const Value& delegate() const { return delegate_; }

  // Hands an http, https or mailto URL, or one with an installed app's scheme (canOpenURL), to the
  // opener and returns at once; true when the opener was started. Any other scheme, a text that is
  // no URL, and a failed start give false and a log line. The URL is never seen by a shell.
  bool openURL(const std::string& url);
  // True when the URL's scheme is one of the openable schemes (none by default).
  bool canOpenURL(const std::string& url) const;
  void setOpenableSchemes(std::vector<std::string> schemes);
  // The program that opens URLs ("xdg-open", looked up in PATH; tests put a stand-in here).
  void setURLOpener(std::string program);
  // Every URL handed to the opener, in order (tests read them).
  std::vector<std::string> openedURLs() const;
  void clearOpenedURLs();
  // Waits until every opener started so far has exited (tests, before reading what it got).
  void waitForURLOpeners();
  // The scheme of a URL in lower case, or "" when the text does not start with one.
  static std::string urlScheme(const std::string& url);

  // The file of the store in the current app home.
  static std::string storePath();
  // The name of the default time zone ($TZ, else /etc/localtime's zone, else "UTC").
  static std::string defaultTimeZoneName();

 private:
  struct Store {
    std::int64_t badge = 0;
    std::vector<LocalNotification> scheduled;
  };
  // The store as last changed, while its file cannot be written.
  struct Unsaved {
    std::string path;
    Store store;
  };
  Store load() const;
  // Whether the store in memory differs from its file (a save failed and none has worked since):
  // then even a change to what memory already holds is written, so the file catches up.
  bool holdsUnsaved() const;
  // Writes the store; when that fails the store is kept in memory, where load finds it.
  bool save(const Store& store) const;
  mutable std::optional<Unsaved> unsaved_;

  // Shows what is due now and watches for the next one.
  void watchSchedule();
  void present(const LocalNotification& notification);

  unsigned registeredTypes_ = 0;
  Value delegate_;
  LocalNotificationHandler deliveryHandler_;
  LocalNotificationPresenter presenter_;
  std::optional<std::uint64_t> watchTimer_;  // a main run-loop timer
  std::vector<LocalNotification> shownInBackground_;
  std::vector<std::string> openableSchemes_;
  std::string opener_ = "xdg-open";
  // Openers still running; each is waited for on its own thread so none is left a zombie.
  struct Openers {
    std::mutex mutex;
    std::condition_variable exited;
    int running = 0;
    std::vector<std::string> opened;
    // One opener's reaper is done (or never started): wakes whoever waits for them all.
    void ended() {
      std::lock_guard<std::mutex> lock(mutex);
      --running;
      exited.notify_all();
    }
  };
  std::shared_ptr<Openers> openers_ = std::make_shared<Openers>();
};

}  // namespace host
