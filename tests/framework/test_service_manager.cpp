// The service manager's start-up, countdown, consent and the records the family's apps share
// through the keychain.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "framework/FrameworkNotifications.h"
#include "framework/SharedKeychainStore.h"
#include "framework/TuckboxManager.h"

namespace {

// Sends the class message "shared" to TuckboxManager and wraps the result as a host::Value, so the
// tests can send it instance messages by name.
host::Value manager() { return host::sendClassMessage("TuckboxManager", "shared"); }

// Each test gets its own keychain file under the fixture's temporary folder, so shared records
// start empty and never leak between tests.
class ServiceManager : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The file sits under "family/" and stays put when becomeApp switches apps, so it plays the
    // keychain that every app of the family shares.
    host::Keychain::shared().setFilePath(dir.file("family/keychain.json"));
  }
  void TearDown() override {
    // The path is cleared before the base teardown so that later keychain use does not write into
    // this test's folder.
    host::Keychain::shared().setFilePath("");
    FrameworkTest::TearDown();
  }

  // setup is sent once per process, as the app does at launch.
  void setUpOnce() {
    // The flag is static and outlives each fixture, so setup is sent at most once per process and
    // later tests work with whatever state that one setup left behind.
    static bool done = false;
    if (!done) host::sendMessage(manager(), "setup");
    done = true;
    // Runs on every call, even when setup was skipped, so no pending fetch result lands in the
    // middle of a test.
    deliverFetches();  // so the first fetch's lines and pass are behind us
  }

  // Makes this app the one whose home is the named folder.
  void becomeApp(const std::string& name) {
    // Clearing the standard defaults drops the previous app's flags, such as
    // "didRegisterForNotifications", while the shared keychain file keeps its records.
    host::UserDefaults::resetStandard();
    host::AppHome::setRoot(dir.file(name));
  }

  // Nil both when the key is absent and when its stored data does not unarchive to a number, as
  // the next-but-one test checks.
  host::Value registeredCount() { return SharedKeychainStore::objectForKey("kNumberOfAppsRegistered_Prod"); }
};

}  // namespace

// Registering twice in one app leaves the count at 1, and a second app raises it to 2. Going back
// to appA resets its defaults, but the count still stays at 2, so the app is recognised by
// something other than that defaults flag.
TEST_F(ServiceManager, EachAppCountsItselfOnceInTheSharedRecord) {
  becomeApp("appA");
  // Fresh keychain file, so no counter exists yet.
  EXPECT_TRUE(registeredCount().isNil());
  host::sendMessage(manager(), "didRegisterForNotifications");
  EXPECT_EQ(registeredCount(), host::Value(1));
  host::sendMessage(manager(), "didRegisterForNotifications");
  EXPECT_EQ(registeredCount(), host::Value(1));
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("didRegisterForNotifications"));

  becomeApp("appB");  // a second app of the family, same keychain
  host::sendMessage(manager(), "didRegisterForNotifications");
  EXPECT_EQ(registeredCount(), host::Value(2));

  becomeApp("appA");  // the first app again, after a restart
  host::sendMessage(manager(), "didRegisterForNotifications");
  EXPECT_EQ(registeredCount(), host::Value(2));
}

// Each case writes raw bytes under the counter key, bypassing the store's archiving. Reading must
// give nil, and registering must replace the data with 1 instead of adding to it or failing. The
// 64-bit case lies above the signed 64-bit range. The nested case is 100000 opening brackets
// followed by 100000 closing ones.
TEST_F(ServiceManager, ACounterThatIsNoNumberIsReplacedByOne) {
  struct Case {
    const char* what;
    std::string data;
  } cases[] = {
      {"not an archive", "garbage"},
      {"an archived text", "{\"archive\":\"number\",\"value\":\"3\"}"},
      {"another archive", "{\"archive\":\"text\",\"value\":3}"},
      // Another app of the family may have written anything here.
      {"an archive kind that is no text", "{\"archive\":1,\"value\":3}"},
      {"a number beyond 64 bits", "{\"archive\":\"number\",\"value\":18446744073709551615}"},
      {"a deep nest", std::string(100000, '[') + std::string(100000, ']')},
  };
  // Each case uses a new app name, so no earlier case has already counted this app.
  int app = 0;
  for (const Case& c : cases) {
    becomeApp("app" + std::to_string(app++));
    // Written under the same service and access group the store reads from, so objectForKey finds
    // this exact item.
    host::Keychain::shared().addOrUpdate({SharedKeychainStore::service(), SharedKeychainStore::accessGroup(),
                                          "kNumberOfAppsRegistered_Prod", "kNumberOfAppsRegistered_Prod", c.data});
    EXPECT_TRUE(registeredCount().isNil()) << c.what;
    host::sendMessage(manager(), "didRegisterForNotifications");
    EXPECT_EQ(registeredCount(), host::Value(1)) << c.what;
  }
}

// setInteger on an existing key must update its one item. The raw item, looked up under the
// service "tuckbox_prefs", holds the archived form that unarchiveNumber reads back.
TEST_F(ServiceManager, RecordsAreKeyedItemsOfTheSharedService) {
  SharedKeychainStore::setBool("someFlag", true);
  SharedKeychainStore::setInteger("someCount", 4);
  SharedKeychainStore::setInteger("someCount", 5);  // update, not a second item
  EXPECT_EQ(SharedKeychainStore::objectForKey("someFlag"), host::Value(true));
  EXPECT_EQ(SharedKeychainStore::objectForKey("someCount"), host::Value(5));
  auto data = host::Keychain::shared().dataFor("tuckbox_prefs", SharedKeychainStore::accessGroup(), "someCount");
  ASSERT_TRUE(data);
  EXPECT_EQ(SharedKeychainStore::unarchiveNumber(*data), host::Value(5));
  std::string file = testsupport::TempDir::read(host::Keychain::shared().filePath());
  // find equals rfind only when the key's text occurs at most once in the whole file, and the
  // ASSERT above has shown that it occurs.
  EXPECT_EQ(file.find("someCount"), file.rfind("someCount")) << "one item per key";
  // Another service or access group does not see them.
  EXPECT_FALSE(host::Keychain::shared().dataFor("other", SharedKeychainStore::accessGroup(), "someCount"));
  EXPECT_FALSE(host::Keychain::shared().dataFor("tuckbox_prefs", "group.other", "someCount"));
}

// Setup must log its line, configure analytics, mark the user as existing in the shared keychain,
// start the widget timer, and add exactly one observer for each of the two notifications. A second
// registration would make either count 2.
TEST_F(ServiceManager, SetUpStartsServicesRecordsTheUserAndRegistersObservers) {
  testsupport::LogCapture log;
  setUpOnce();
  EXPECT_TRUE(log.contains("TuckboxManager - doSetup\n\n"));
  EXPECT_TRUE(host::Analytics::shared().isConfigured());
  EXPECT_EQ(SharedKeychainStore::objectForKey("kIsExistingQuillfenPortfolioUser"), host::Value(true));
  EXPECT_EQ(host::NotificationCenter::defaultCenter().observerCount(GDPRAcceptedNotification()), 1u);
  EXPECT_EQ(host::NotificationCenter::defaultCenter().observerCount(WidgetStatusUpdatedNotification()), 1u);
  EXPECT_TRUE(TuckboxManager::shared()->widgetTimer.has_value());
}

// Before acceptance the manager reports false, and this environment reports the user as inside the
// EEA. Accepting twice is logged twice and leaves the shared flag true. showGDPRPrompt returns
// nil.
TEST_F(ServiceManager, ConsentIsRecordedOnlyWhenAccepted) {
  setUpOnce();
  EXPECT_EQ(host::sendMessage(manager(), "isGDPRAccepted"), host::Value(false));
  EXPECT_EQ(host::sendMessage(manager(), "isUserInEEA"), host::Value(true));
  testsupport::LogCapture log;
  for (int i = 0; i < 2; ++i) host::NotificationCenter::defaultCenter().post(GDPRAcceptedNotification());
  EXPECT_EQ(log.text(), "GDPRAcceptedNotificationReceived\nGDPRAcceptedNotificationReceived\n");
  EXPECT_EQ(SharedKeychainStore::objectForKey("kTermsHaveBeenAccepted"), host::Value(true));
  EXPECT_EQ(host::sendMessage(manager(), "isGDPRAccepted"), host::Value(true));
  EXPECT_TRUE(host::sendMessage(manager(), "showGDPRPrompt").isNil());
}

// The countdown string is rebuilt from the launch timestamp on each timer pass, and at once when a
// widget status update is posted.
TEST_F(ServiceManager, CountdownFollowsTheLaunchTimeEverySecond) {
  setUpOnce();
  auto config = RemoteConfigManager::shared();
  // Another delivery pass here keeps a fetch from resetting the timestamp between the steps.
  deliverFetches();  // the first fetch's pass must not land between the steps below
  auto tuckbox = TuckboxManager::shared();
  int ticks = 0;
  // ticks counts every timer-updated post. The address of ticks is the observer token that is
  // removed at the end.
  host::NotificationCenter::defaultCenter().addObserver(&ticks, WidgetTimerUpdatedNotification(),
                                                        [&](const host::Notification&) { ++ticks; });
  // With the string empty and no timestamp, a timer pass must neither post nor write any text.
  tuckbox->widgetSecondsRemainingString = "";
  config->configQFWidgetNextAppLaunchTimestamp.reset();
  host::RunLoop::main().runOnce();
  clock.advance(1.0);
  host::RunLoop::main().runOnce();
  EXPECT_EQ(ticks, 0) << "no launch time, no countdown";
  EXPECT_EQ(tuckbox->widgetSecondsRemainingString, "");

  // The status post recomputes right away: 5 s left gives "0:05" without waiting for the timer.
  config->configQFWidgetNextAppLaunchTimestamp = clock.nowSeconds() + 5;
  host::NotificationCenter::defaultCenter().post(WidgetStatusUpdatedNotification());
  EXPECT_EQ(tuckbox->widgetSecondsRemainingString, "0:05");
  clock.advance(1.0);
  host::RunLoop::main().runOnce();
  EXPECT_EQ(tuckbox->widgetSecondsRemainingString, "0:04");
  // After 1 s plus 4 s the remaining time is exactly 0. That still formats as a count, and only a
  // time past the launch gives "Launched!".
  clock.advance(4.0);
  host::RunLoop::main().runOnce();
  EXPECT_EQ(tuckbox->widgetSecondsRemainingString, "0:00");  // exactly zero is still a count
  clock.advance(1.0);
  host::RunLoop::main().runOnce();
  EXPECT_EQ(tuckbox->widgetSecondsRemainingString, "Launched!");
  EXPECT_EQ(ticks, 4);
  // The observer and the timestamp live on shared singletons, so both are undone before the next
  // test.
  host::NotificationCenter::defaultCenter().removeObserver(&ticks);
  config->configQFWidgetNextAppLaunchTimestamp.reset();
}

// Whole seconds are kept and fractions dropped, so 59.9 gives "0:59". The leading field is
// unpadded and inner fields have two digits. Hours appear from 3600 and days from 86400. For
// example, 90061 = 86400 + 3600 + 60 + 1 gives "1:01:01:01".
TEST(Countdown, PositionalText) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {5, "0:05"}, {59.9, "0:59"}, {60, "1:00"}, {3599, "59:59"},
               {3600, "1:00:00"}, {86399, "23:59:59"}, {86400, "1:00:00:00"}, {90061, "1:01:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(TuckboxManager::formatCountdown(c.seconds), c.text) << c.seconds;
}
