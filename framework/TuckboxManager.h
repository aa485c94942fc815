// The framework's single entry object. The app reaches the framework through messages to this
// object (by selector name, through the host runtime); the framework answers with return values
// and platform notifications. This holds the start-up at launch, the questions about the
// running app, the notification switches and the shared consent and registration records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/foundation/RunLoop.h"
#include "host/runtime/Object.h"
#include "host/runtime/Value.h"

class TuckboxManager : public host::Object {
 public:
  // The one instance, created on first use.
  static std::shared_ptr<TuckboxManager> shared();

  TuckboxManager();
  std::string runtimeClassName() const override { return "TuckboxManager"; }

  // Start-up at launch: the platform services, remote configuration, the observers of
  // "WidgetStatusUpdated" and "GDPRAcceptedNotification", the countdown and its 1 s timer on
  // the main run loop, the shared "existing user" record. Returns at once.
  void setup();
  void testFunction();

  // The slide-advert mode of the remote configuration; never empty-handed.
  std::string getDuzoveAdvertMode() const;
  // The app's category from the third piece of its bundle identifier; nothing when unknown.
  std::optional<std::string> getDuzoveBundleType() const;
  bool isShavingApp() const;

  // Whether local reminders are scheduled at all: the remote switch (false while it has no value).
  bool shouldEnableNotifications() const;
  // Whether to ask for notification permission at launch: never.
  bool shouldRegisterForNotifications() const;
  std::vector<std::string> dayOneNotificationsEnabled() const;
  // Counts this app once in the family's shared registered-apps record.
  void didRegisterForNotifications();
  // Records the player's acceptance of the terms in the shared record.
  void GDPRAcceptedNotificationReceived(const host::Value& notification);
  bool isUserInEEA() const;
  // Whether the shared record holds an acceptance.
  bool isGDPRAccepted() const;
  void showGDPRPrompt();

  // The widget countdown: run by setup, every second by widgetTimer, and on "WidgetStatusUpdated".
  void updateWidgetCountdown();
  void widgetStatusUpdatedNotificationReceived(const host::Value& notification);
  // The countdown text for a number of seconds: "m:ss", "h:mm:ss" or "d:hh:mm:ss".
  static std::string formatCountdown(double seconds);

  // The third non-empty piece of the app's bundle identifier; nothing (and a log line) when
  // the identifier is missing or has fewer than three pieces.
  static std::optional<std::string> bundleIdentifierEnding();

  // Members, in order.
  std::string frameworkBundle;  // the framework's resource folder
  bool crossPromoPlaceholderWasUsed = true;
  std::vector<std::string> appIconDownloadRequests;
  std::string widgetSecondsRemainingString;
  std::optional<host::RunLoop::TimerId> widgetTimer;

 private:
  void countRegisteredApp();
};
