// The reminders on the launched app's manual clock: going to the background (also on the way out
// at a quit) hands the framework the four reminders, becoming active cancels them, one that falls
// due while the app is away is shown once and reaches the app delegate when it comes back, and one
// whose time passed while the program was not running reaches it at launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "LogCapture.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/RunLoop.h"
#include "host/ui/Application.h"

using apptest::AppTest;

namespace {

constexpr double kDay = 86400;

// How many log lines contain needle.
int count(const testsupport::LogCapture& log, const std::string& needle) {
  int n = 0;
  for (const std::string& line : log.lines()) n += line.find(needle) != std::string::npos;
  return n;
}

class Reminders : public AppTest {
 protected:
  void SetUp() override {
    // The remote switch that lets the framework schedule reminders.
    home.write("Library/RemoteConfig.plist",
               "<plist version=\"1.0\"><dict><key>notifications_enabled_for_subscribers</key>"
               "<string>true</string></dict></plist>");
    app->setLocalNotificationPresenter(
        [this](const host::LocalNotification& n) { shown.push_back(n.alertBody); });
  }
  void TearDown() override { app->setLocalNotificationPresenter(nullptr); }

  bool launchAndFetch() {
    if (!launch()) return false;
    host::RunLoop::main().waitForBackground();  // the remote values
    frames(2);
    return true;
  }
  // The launcher's clock moved by seconds, and one frame.
  void pass(double seconds) {
    static_cast<host::ManualClock&>(host::Clock::current()).advance(seconds);
    frames(1);
  }
  static double now() { return host::Clock::current().nowSeconds(); }

  std::shared_ptr<host::Application> app = host::Application::shared();
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(Reminders, TheBackgroundSchedulesFourAndBecomingActiveCancelsThem) {
  ASSERT_TRUE(launchAndFetch());
  const double left = now();
  play("state minimise");
  std::vector<host::LocalNotification> scheduled = app->scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 4u);
  const int days[] = {1, 7, 21, 35};
  const char* const texts[] = {"A puppy is sick come quick!", "You have a new puppy waiting!",
                               "Don't forget about your puppies! They need care!",
                               "Don't forget about your puppies! They need constant care!"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(scheduled[i].fireDate, left + days[i] * kDay);
    EXPECT_EQ(scheduled[i].alertBody, texts[i]);
    EXPECT_EQ(scheduled[i].applicationIconBadgeNumber, i > 1 ? 1 : 0);
  }
  play("state restore");
  EXPECT_TRUE(app->scheduledLocalNotifications().empty());
  pass(2 * kDay);
  EXPECT_TRUE(shown.empty()) << "nothing after becoming active cancelled them";
}

TEST_F(Reminders, AQuitLeavesThroughTheBackgroundAndSchedulesThemToo) {
  ASSERT_TRUE(launchAndFetch());
  testsupport::LogCapture log;
  play("state quit");
  EXPECT_TRUE(launcher->quitRequested());
  EXPECT_EQ(app->scheduledLocalNotifications().size(), 4u);
  EXPECT_TRUE(log.contains("AppController: in the background, settings saved"));
  // Nothing brings a quit app back.
  play("state restore");
  EXPECT_EQ(app->scheduledLocalNotifications().size(), 4u);
}

TEST_F(Reminders, ADueReminderIsShownInTheBackgroundAndReachesTheDelegateOnReturn) {
  ASSERT_TRUE(launchAndFetch());
  play("state minimise");
  pass(kDay - 60);
  EXPECT_TRUE(shown.empty());
  testsupport::LogCapture log;
  pass(120);
  EXPECT_EQ(shown, std::vector<std::string>{"A puppy is sick come quick!"});
  EXPECT_FALSE(log.contains("AppController: received the local notification"));
  pass(kDay);
  EXPECT_EQ(shown.size(), 1u);

  play("state restore");
  EXPECT_EQ(count(log, "AppController: received the local notification \"A puppy is sick come quick!\""), 1);
  EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
  EXPECT_TRUE(app->scheduledLocalNotifications().empty()) << "the other three are cancelled";
}

TEST_F(Reminders, AReminderWhoseTimePassedReachesTheDelegateAtLaunch) {
  // Left the app the day before the launcher's clock starts, reminders for 1 and 7 days later
  // (the launcher's manual clock starts at the same reading every run).
  const double start = host::ManualClock().nowSeconds();
  {
    host::AppHome::setRoot(home.path().string());
    ASSERT_TRUE(app->scheduleLocalNotification({start - 3600, "UTC", 0, 0, "A puppy is sick come quick!"}));
    ASSERT_TRUE(
        app->scheduleLocalNotification({start + 6 * kDay, "UTC", 0, 0, "You have a new puppy waiting!"}));
    host::AppHome::setRoot("");
  }
  testsupport::LogCapture log;
  ASSERT_TRUE(launchAndFetch());
  EXPECT_EQ(count(log, "AppController: received the local notification \"A puppy is sick come quick!\""), 1);
  EXPECT_FALSE(log.contains("You have a new puppy waiting!"));
  EXPECT_TRUE(app->scheduledLocalNotifications().empty()) << "becoming active cancels the rest";
  EXPECT_TRUE(shown.empty());
}
