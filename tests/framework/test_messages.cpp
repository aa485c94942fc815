// The app's messages to the framework, sent by selector name through the host runtime only.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "LogCapture.h"

namespace {

// Sends a selector to a shared object by class name. TuckboxManager answers to "shared"; any other
// class here answers to "sharedInstance".
host::Value send(const char* cls, const char* selector, const host::Arguments& args = {}) {
  host::Value receiver = host::sendClassMessage(cls, cls == std::string("TuckboxManager") ? "shared" : "sharedInstance");
  return host::sendMessage(receiver, selector, args);
}

// Wraps integers into a host list value, the form in which the app passes its day offsets.
host::Value numbers(std::initializer_list<int> items) {
  host::Value::List list;
  for (int i : items) list.emplace_back(i);
  return host::Value(list);
}

// Wraps C strings into a host list value, the form in which the app passes its reminder texts.
host::Value texts(std::initializer_list<const char*> items) {
  host::Value::List list;
  for (const char* s : items) list.emplace_back(s);
  return host::Value(list);
}

// Turns the remote notification switch to the given value, as a completed fetch would.
void setNotificationSwitch(bool on) {
  host::RemoteConfig::shared().setActiveValues({{"notifications_enabled_for_subscribers", on ? "true" : "false"}});
  // The manager only sees the new switch value after it re-reads the active configuration.
  RemoteConfigManager::shared()->updateConfigValues();
}

class AppMessages : public FrameworkTest {
 protected:
  // The application object, passed as the first argument to every helper selector below.
  host::Value app = host::Value(host::Application::shared());
  // Fire dates below are compared exactly against this clock: now() + days × 86400.
  double now() const { return clock.nowSeconds(); }
};

}  // namespace

// Repeated class messages must return the same object, and the two classes must return different
// objects.
TEST_F(AppMessages, SharedObjectsAreSingletons) {
  host::Value first = host::sendClassMessage("TuckboxManager", "shared");
  ASSERT_FALSE(first.isNil());
  EXPECT_EQ(first, host::sendClassMessage("TuckboxManager", "shared"));
  host::Value helper = host::sendClassMessage("qfLocalNotificationHelper", "sharedInstance");
  ASSERT_FALSE(helper.isNil());
  EXPECT_EQ(helper, host::sendClassMessage("qfLocalNotificationHelper", "sharedInstance"));
  EXPECT_NE(first, helper);
}

TEST_F(AppMessages, SchedulesTheAppsFourRemindersWithTheirBadges) {
  testsupport::LogCapture log;
  send("qfLocalNotificationHelper", "localNotificationSetup:withDays:withMessages:",
       {app, numbers({1, 7, 21, 35}), texts({"one", "seven", "twenty-one", "thirty-five"})});
  auto scheduled = host::Application::shared()->scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 4u);
  const int days[] = {1, 7, 21, 35};
  const char* bodies[] = {"one", "seven", "twenty-one", "thirty-five"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Day 21, for example, fires 21 × 86400 = 1,814,400 seconds after now and never repeats.
    EXPECT_DOUBLE_EQ(scheduled[i].fireDate, now() + days[i] * 86400.0);
    // The first two reminders carry no badge; from the third one on, each sets the badge to 1.
    EXPECT_EQ(scheduled[i].applicationIconBadgeNumber, i < 2 ? 0 : 1);
    EXPECT_EQ(scheduled[i].alertBody, bodies[i]);
    EXPECT_EQ(scheduled[i].repeatInterval, 0);
    EXPECT_EQ(scheduled[i].timeZone, host::Application::defaultTimeZoneName());
  }
  // The start and finish lines each end with a newline, and the disabled message must not appear
  // while the switch is on.
  EXPECT_TRUE(log.contains("** Local notification Setup start **\n"));
  EXPECT_TRUE(log.contains("** Local notification Setup finished **\n"));
  EXPECT_FALSE(log.contains("Notifications disabled"));
  // The schedule is kept in a file a person can read.
  EXPECT_NE(testsupport::TempDir::read(host::Application::storePath()).find("thirty-five"), std::string::npos);
}

// The number scheduled is the length of the shorter list; empty lists schedule nothing but still
// log.
TEST_F(AppMessages, TheShorterListDecidesHowManyAreScheduled) {
  struct Case {
    host::Value days, messages;
    std::size_t expected;
  } cases[] = {
      {numbers({1, 2, 3}), texts({"a", "b", "c", "d", "e"}), 3},
      {numbers({1, 2, 3, 4, 5}), texts({"a", "b", "c"}), 3},
      {numbers({}), texts({}), 0},
      {numbers({0}), texts({"now"}), 1},
      {numbers({30000}), texts({"far"}), 1},  // past the 32-bit range of seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days.describe());
    // Scheduling does not cancel earlier notifications, so each case clears the schedule first;
    // otherwise counts would pile up across rows.
    host::Application::shared()->cancelAllLocalNotifications();
    testsupport::LogCapture log;
    send("qfLocalNotificationHelper", "localNotificationSetup:withDays:withMessages:", {app, c.days, c.messages});
    auto scheduled = host::Application::shared()->scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), c.expected);
    // For the 30000-day row: 30000 × 86400 = 2,592,000,000 seconds, above 2,147,483,647, so the
    // fire date must not wrap in 32-bit arithmetic.
    for (std::size_t i = 0; i < scheduled.size(); ++i)
      EXPECT_DOUBLE_EQ(scheduled[i].fireDate, now() + c.days.list()[i].integerValue() * 86400.0);
    EXPECT_TRUE(log.contains("Setup start")) << "empty lists still log";
    EXPECT_TRUE(log.contains("Setup finished"));
  }
}

// With the remote switch off, the helper schedules nothing and logs only the disabled line, not
// even its start or finish lines.
TEST_F(AppMessages, SwitchOffLogsOnlyNotificationsDisabled) {
  setNotificationSwitch(false);
  testsupport::LogCapture log;
  send("qfLocalNotificationHelper", "localNotificationSetup:withDays:withMessages:",
       {app, numbers({1, 7}), texts({"a", "b"})});
  EXPECT_TRUE(host::Application::shared()->scheduledLocalNotifications().empty());
  EXPECT_TRUE(log.contains("Notifications disabled\n"));
  EXPECT_FALSE(log.contains("Local notification"));
  // shouldEnableNotifications follows the same remote switch and changes as soon as the
  // configuration is updated.
  EXPECT_EQ(send("TuckboxManager", "shouldEnableNotifications"), host::Value(false));
  setNotificationSwitch(true);
  EXPECT_EQ(send("TuckboxManager", "shouldEnableNotifications"), host::Value(true));
}

TEST_F(AppMessages, BecomingActiveClearsTheBadgeAndCancelsAll) {
  send("qfLocalNotificationHelper", "localNotificationSetup:withDays:withMessages:",
       {app, numbers({1, 7, 21}), texts({"a", "b", "c"})});
  // Scheduling cancels nothing earlier.
  send("qfLocalNotificationHelper", "localNotificationSetup:withDays:withMessages:", {app, numbers({2}), texts({"d"})});
  // Three from the first call plus one from the second, so nothing earlier was cancelled.
  EXPECT_EQ(host::Application::shared()->scheduledLocalNotifications().size(), 4u);
  host::Application::shared()->setApplicationIconBadgeNumber(3);
  // The became-active selector answers nil, clears the badge, and cancels every scheduled
  // notification.
  EXPECT_TRUE(send("qfLocalNotificationHelper", "appBecameActiveNotificationSetup:", {app}).isNil());
  EXPECT_EQ(host::Application::shared()->applicationIconBadgeNumber(), 0);
  EXPECT_TRUE(host::Application::shared()->scheduledLocalNotifications().empty());
}

TEST_F(AppMessages, LaunchAndArrivingReminderClearTheBadgeWithoutAskingPermission) {
  struct Case {
    const char* selector;
    host::Arguments args;
  } cases[] = {
      {"appDidFinishLaunching:withOptions:", {app, host::Value()}},
      {"recievedLocalNotificationSetup:withNotification:", {app, host::Value()}},
  };
  // Each selector starts from a badge of 5 and must leave it at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    host::Application::shared()->setApplicationIconBadgeNumber(5);
    send("qfLocalNotificationHelper", c.selector, c.args);
    EXPECT_EQ(host::Application::shared()->applicationIconBadgeNumber(), 0);
  }
  // Neither launch nor an arriving reminder registers for notification types, so the registered
  // set stays 0.
  EXPECT_EQ(send("TuckboxManager", "shouldRegisterForNotifications"), host::Value(false));
  EXPECT_EQ(host::Application::shared()->registeredNotificationTypes(), 0u);
  // Asked directly, the helper registers for badge, sound and alert.
  send("qfLocalNotificationHelper", "registerForNotifications");
  EXPECT_EQ(host::Application::shared()->registeredNotificationTypes(), 7u);
}

TEST_F(AppMessages, AlternateSetUpSchedulesNothingAndUnknownSelectorsAnswerNil) {
  send("qfLocalNotificationHelper", "localNotificationSetupAlternate:withDays:withMessages:",
       {app, numbers({1}), texts({"a"})});
  EXPECT_TRUE(host::Application::shared()->scheduledLocalNotifications().empty());
  testsupport::LogCapture log;
  EXPECT_TRUE(send("TuckboxManager", "noSuchSelector").isNil());
  EXPECT_TRUE(send("qfLocalNotificationHelper", "noSuchSelector:", {1}).isNil());
  // Each unknown selector writes one log line, so two in all.
  EXPECT_EQ(log.lines().size(), 2u);
  // A message to a nil application does nothing.
  send("qfLocalNotificationHelper", "localNotificationSetup:withDays:withMessages:",
       {host::Value(), numbers({1}), texts({"a"})});
  // A nil application argument leaves the schedule empty.
  EXPECT_TRUE(host::Application::shared()->scheduledLocalNotifications().empty());
}

TEST_F(AppMessages, AppQuestionsAnswerFromConfigurationAndBundle) {
  testsupport::LogCapture log;
  // These answers come from configuration and the default bundle identifier, not from the
  // identifier cases below.
  EXPECT_EQ(send("TuckboxManager", "getDuzoveAdvertMode"), host::Value("glimmet"));
  EXPECT_EQ(send("TuckboxManager", "getDuzoveBundleType"), host::Value("larkmoor"));
  EXPECT_EQ(send("TuckboxManager", "isShavingApp"), host::Value(false));
  send("TuckboxManager", "testFunction");
  EXPECT_TRUE(log.contains("TuckboxManager - testFunction\n"));

  struct Case {
    const char* identifier;
    host::Value type;
  } cases[] = {
      {"com.hollyvet.pawclinic", host::Value("larkmoor")},
      {"com..hollyvet...pawclinic", host::Value("larkmoor")},  // empty pieces do not count
      {"com.hollyvet.yetishave", host::Value("shaving")},
      {"com.hollyvet.unknownapp", host::Value()},
      {"com.hollyvet", host::Value()},  // no third piece
      {"com.hollyvet.Pawclinic", host::Value()},
  };
  // The bundle type is taken from the third non-empty dot-separated piece and matched with case.
  // So "com..hollyvet...pawclinic" still gives larkmoor, "com.hollyvet" has no third piece, and
  // "Pawclinic" matches nothing.
  for (const Case& c : cases) {
    setBundleIdentifier(c.identifier);
    EXPECT_EQ(send("TuckboxManager", "getDuzoveBundleType"), c.type) << c.identifier;
  }
  setBundleIdentifier("com.hollyvet.yetishave");
  // isShavingApp turns true once the bundle identifier maps to the shaving type.
  EXPECT_EQ(send("TuckboxManager", "isShavingApp"), host::Value(true));
}
