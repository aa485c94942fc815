// Host stand-ins for platform services: keychain, remote configuration, application
// notification store, analytics, crash reporter and console lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "HostServicesFixture.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "host/host.h"

using hosttest::HostServices;

TEST_F(HostServices, KeychainAddsUpdatesAndRemovesItemsByServiceGroupAndAccount) {
  host::Keychain& keychain = host::Keychain::shared();
  // The shared keychain's file lies under the fixture directory's "home".
  EXPECT_EQ(keychain.filePath(), dir.file("home") + "/Library/Keychain/keychain.json");
  // Ten bytes including a NUL, given by explicit length so the NUL is kept. The item must come
  // back byte for byte.
  std::string binary("\0\x01\xff\x80 text", 10);
  // Items are found by service, group and account, the three keys every lookup and removal takes.
  ASSERT_TRUE(keychain.addOrUpdate({"svc", "group", "acct", "acct", binary}));
  ASSERT_TRUE(keychain.addOrUpdate({"svc", "group", "other", "other", "x"}));
  EXPECT_EQ(keychain.dataFor("svc", "group", "acct"), binary);
  // Adding under an existing key replaces its data and leaves the "other" account untouched.
  ASSERT_TRUE(keychain.addOrUpdate({"svc", "group", "acct", "acct", "new"}));
  EXPECT_EQ(keychain.dataFor("svc", "group", "acct"), std::string("new"));
  EXPECT_EQ(keychain.dataFor("svc", "group", "other"), std::string("x"));
  // A lookup that matches nothing reads as false; the same group name under another service or
  // account is a different item.
  EXPECT_FALSE(keychain.dataFor("svc", "elsewhere", "acct"));
  EXPECT_TRUE(keychain.remove("svc", "group", "acct"));
  // The second removal finds nothing to remove and reports false.
  EXPECT_FALSE(keychain.remove("svc", "group", "acct"));
  EXPECT_FALSE(keychain.dataFor("svc", "group", "acct"));

  // Data of every length survives the file.
  for (std::size_t n = 0; n < 5; ++n) {
    // Lengths 0 through 4, the empty value among them, must each read back unchanged after the
    // file is written.
    std::string bytes(n, '\xab');
    keychain.addOrUpdate({"svc", "group", "len", "len", bytes});
    EXPECT_EQ(keychain.dataFor("svc", "group", "len"), bytes) << n;
  }

  // A shared file serves every app pointed at it; a damaged one reads as empty.
  keychain.setFilePath(dir.file("family.json"));
  // After setFilePath, items are added to and read from the new file.
  keychain.addOrUpdate({"svc", "group", "acct", "acct", "shared"});
  EXPECT_EQ(keychain.dataFor("svc", "group", "acct"), std::string("shared"));
  // Overwriting the file with invalid JSON makes lookups miss and logs a line beginning
  // "Keychain:".
  dir.write("family.json", "{not json");
  testsupport::LogCapture log;
  EXPECT_FALSE(keychain.dataFor("svc", "group", "acct"));
  EXPECT_TRUE(log.contains("Keychain:"));
}

// boolValue is true for "true", "YES" and "1". numberValue takes the whole text with surrounding
// spaces allowed, and refuses trailing characters and "nan". stringValue is absent only for the
// default-made value.
TEST(RemoteConfigValue, Readings) {
  using Source = host::RemoteConfigValue::Source;
  struct Case {
    host::RemoteConfigValue value;
    bool b;
    std::optional<double> number;
    std::optional<std::string> text;
  } cases[] = {
      {{}, false, std::nullopt, std::nullopt},
      {{"true", Source::Default}, true, std::nullopt, "true"},
      {{"YES", Source::Remote}, true, std::nullopt, "YES"},
      {{"1", Source::Remote}, true, 1.0, "1"},
      {{"0", Source::Remote}, false, 0.0, "0"},
      {{"false", Source::Remote}, false, std::nullopt, "false"},
      {{"", Source::Remote}, false, std::nullopt, ""},
      {{" 2.5 ", Source::Remote}, false, 2.5, " 2.5 "},
      {{"2.5x", Source::Remote}, false, std::nullopt, "2.5x"},
      {{"nan", Source::Remote}, false, std::nullopt, "nan"},
  };
  for (const Case& c : cases) {
    // value_or gives the default-made value, which has no string, a label for the trace.
    SCOPED_TRACE(c.value.stringValue().value_or("(static)"));
    EXPECT_EQ(c.value.boolValue(), c.b);
    EXPECT_EQ(c.value.numberValue(), c.number);
    EXPECT_EQ(c.value.stringValue(), c.text);
  }
}

TEST_F(HostServices, RemoteConfigLayersActiveValuesOverDefaults) {
  host::RemoteConfig& config = host::RemoteConfig::shared();
  // Scalar keys of the plist become defaults; the array under "list" is skipped, with a line in
  // the log.
  dir.write("defaults.plist",
            "<plist version=\"1.0\"><dict><key>flag</key><true/><key>count</key><integer>3</integer>"
            "<key>ratio</key><real>0.5</real><key>name</key><string>built-in</string>"
            "<key>list</key><array/></dict></plist>");
  testsupport::LogCapture log;
  ASSERT_TRUE(config.setDefaultsFromPlist(dir.file("defaults.plist")));
  EXPECT_TRUE(log.contains("list")) << "containers are skipped with a line";
  EXPECT_TRUE(config.configValue("flag").boolValue());
  EXPECT_EQ(config.configValue("count").numberValue(), 3.0);
  EXPECT_EQ(config.configValue("ratio").numberValue(), 0.5);
  EXPECT_EQ(config.configValue("name").source(), host::RemoteConfigValue::Source::Default);
  // The skipped key reads as Static, the source of a value with nothing behind it.
  EXPECT_EQ(config.configValue("list").source(), host::RemoteConfigValue::Source::Static);
  // Active values override defaults only for their own keys, so "count" still reads 3 from the
  // defaults.
  config.setActiveValues({{"name", "remote"}});
  EXPECT_EQ(config.configValue("name").stringValue(), std::string("remote"));
  EXPECT_EQ(config.configValue("name").source(), host::RemoteConfigValue::Source::Remote);
  EXPECT_EQ(config.configValue("count").numberValue(), 3.0);

  dir.write("array.plist", "<plist version=\"1.0\"><array/></plist>");
  // A plist whose root is not a dictionary, and a missing file, are both refused. Either way the
  // defaults installed before stay.
  EXPECT_FALSE(config.setDefaultsFromPlist(dir.file("array.plist")));
  EXPECT_FALSE(config.setDefaultsFromPlist(dir.file("missing.plist")));
  EXPECT_EQ(config.configValue("count").numberValue(), 3.0) << "a failed install keeps the defaults";
}

TEST_F(HostServices, RemoteConfigFetchActivatesTheRemoteFileAndCompletesOnTheMainRunLoop) {
  host::RemoteConfig& config = host::RemoteConfig::shared();
  // The default values file lies under the fixture's "home" directory.
  EXPECT_EQ(config.remoteValuesPath(), dir.file("home") + "/Library/RemoteConfig.plist");
  dir.write("home/Library/RemoteConfig.plist",
            "<plist version=\"1.0\"><dict><key>mode</key><string>fetched</string></dict></plist>");
  std::vector<host::RemoteConfig::FetchStatus> outcomes;
  std::thread::id completedOn;
  auto completion = [&](host::RemoteConfig::FetchStatus status, const std::optional<std::string>&) {
    outcomes.push_back(status);
    completedOn = std::this_thread::get_id();
  };
  // The fetch runs on the background queue and hands its completion to the main run loop. After
  // waitForBackground nothing has completed, and runOnce then calls the completion on this thread.
  config.fetchAndActivate(completion);
  host::RunLoop::main().waitForBackground();
  EXPECT_TRUE(outcomes.empty());
  host::RunLoop::main().runOnce();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], host::RemoteConfig::FetchStatus::SuccessFetchedFromRemote);
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  EXPECT_EQ(config.configValue("mode").stringValue(), std::string("fetched"));

  // No values file: a normal start on what is there, with nothing in the log.
  testsupport::LogCapture log;
  // A missing values file still counts as a successful fetch, logs nothing and keeps the values
  // already active.
  config.setRemoteValuesPath(dir.file("nowhere.plist"));
  config.fetchAndActivate(completion);
  host::RunLoop::main().waitForBackground();
  host::RunLoop::main().runOnce();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1], host::RemoteConfig::FetchStatus::SuccessFetchedFromRemote);
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(config.configValue("mode").stringValue(), std::string("fetched"));

  // A damaged one fails the fetch and keeps the values.
  config.setRemoteValuesPath(dir.write("broken.plist", "<plist><dict><key>mode</key>"));
  // write returns the path of the file it wrote, so it goes straight to setRemoteValuesPath. The
  // truncated plist makes the fetch fail with Error and a log line, and "mode" keeps "fetched".
  config.fetchAndActivate(completion);
  host::RunLoop::main().waitForBackground();
  host::RunLoop::main().runOnce();
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[2], host::RemoteConfig::FetchStatus::Error);
  EXPECT_TRUE(log.contains("RemoteConfig: fetch failed"));
  EXPECT_EQ(config.configValue("mode").stringValue(), std::string("fetched")) << "a failed fetch keeps values";
  // fetchCount counts every call whatever its outcome: three here.
  EXPECT_EQ(config.fetchCount(), 3u);
}

TEST_F(HostServices, ApplicationKeepsBadgeAndScheduleInItsFile) {
  // shared returns the same instance on each call, as the pointer comparison shows.
  auto app = host::Application::shared();
  EXPECT_EQ(app, host::Application::shared());
  EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
  EXPECT_TRUE(app->scheduledLocalNotifications().empty());
  host::LocalNotification note{1700086400, "UTC", 0, 1, "Come back \xe2\x9c\xa8"};
  // The schedule reads back equal to the note as a whole, and the badge is kept alongside it in
  // one file.
  ASSERT_TRUE(app->scheduleLocalNotification(note));
  ASSERT_TRUE(app->setApplicationIconBadgeNumber(4));
  EXPECT_EQ(app->scheduledLocalNotifications(), std::vector<host::LocalNotification>{note});
  EXPECT_EQ(app->applicationIconBadgeNumber(), 4);
  EXPECT_EQ(host::Application::storePath(), dir.file("home") + "/Library/LocalNotifications.json");
  EXPECT_NE(testsupport::TempDir::read(host::Application::storePath()).find("Come back"), std::string::npos);
  // Cancelling clears the schedule but leaves the badge at 4.
  ASSERT_TRUE(app->cancelAllLocalNotifications());
  EXPECT_TRUE(app->scheduledLocalNotifications().empty());
  EXPECT_EQ(app->applicationIconBadgeNumber(), 4);

  // A damaged store reads as an empty schedule and logs a line beginning "Application:".
  dir.write("home/Library/LocalNotifications.json", "[broken");
  testsupport::LogCapture log;
  EXPECT_TRUE(app->scheduledLocalNotifications().empty());
  EXPECT_TRUE(log.contains("Application:"));
  EXPECT_FALSE(host::Application::defaultTimeZoneName().empty());
}

// Each save replaces the file by a new one (a new inode), so an unchanged inode means no write.
TEST_F(HostServices, StoresAreNotWrittenAgainWithWhatTheyHold) {
  // Returns 0 when stat fails, so a missing file compares as no inode.
  auto inode = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  host::Keychain& keychain = host::Keychain::shared();
  ASSERT_TRUE(keychain.addOrUpdate({"svc", "group", "acct", "acct", "value"}));
  const ino_t keychainFile = inode(keychain.filePath());
  // Adding the same data again leaves the inode alone, so the file was not written. Changing the
  // data gives a new inode.
  ASSERT_TRUE(keychain.addOrUpdate({"svc", "group", "acct", "acct", "value"}));
  EXPECT_EQ(inode(keychain.filePath()), keychainFile);
  ASSERT_TRUE(keychain.addOrUpdate({"svc", "group", "acct", "acct", "other"}));
  EXPECT_NE(inode(keychain.filePath()), keychainFile);
  EXPECT_EQ(keychain.dataFor("svc", "group", "acct"), std::string("other"));

  auto app = host::Application::shared();
  ASSERT_TRUE(app->setApplicationIconBadgeNumber(3));
  const ino_t store = inode(host::Application::storePath());
  // Setting the same badge and cancelling with nothing scheduled both leave the store's inode
  // unchanged.
  ASSERT_TRUE(app->setApplicationIconBadgeNumber(3));
  ASSERT_TRUE(app->cancelAllLocalNotifications());  // nothing scheduled
  EXPECT_EQ(inode(host::Application::storePath()), store);
  // These last steps put the schedule and badge back to empty and 0.
  ASSERT_TRUE(app->scheduleLocalNotification({1700086400, "UTC", 0, 0, "Later"}));
  ASSERT_TRUE(app->cancelAllLocalNotifications());
  EXPECT_TRUE(app->scheduledLocalNotifications().empty());
  ASSERT_TRUE(app->setApplicationIconBadgeNumber(0));
  EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
}

TEST(HostStandIns, AnalyticsCrashReporterAndConsoleLines) {
  host::Analytics& analytics = host::Analytics::shared();
  // reset clears what the shared instance holds, so the checks below see only this test's calls.
  analytics.reset();
  testsupport::LogCapture log;
  analytics.configure();
  // Configuring twice logs only one "Analytics: configured" line, as the expected log shows.
  analytics.configure();
  EXPECT_TRUE(analytics.isConfigured());
  analytics.logEvent("opened", host::Value(host::Value::Dictionary{}));
  analytics.setCollectionEnabled(false);
  // With collection off, the event is neither recorded nor logged.
  analytics.logEvent("dropped");
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].name, "opened");
  // Each setCollectionEnabled call is recorded with its value.
  EXPECT_EQ(analytics.collectionSwitches(), std::vector<bool>{false});

  host::CrashReporter::shared().reset();
  host::CrashReporter::shared().setCollectionEnabled(false);
  EXPECT_FALSE(host::CrashReporter::shared().isCollectionEnabled());

  // consolePrint and systemLog write their text to the same log as plain lines, with no prefix.
  host::consolePrint("printed");
  host::systemLog("logged");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Analytics: configured", "Analytics: event opened {}",
                                                   "Analytics: collection off", "CrashReporter: collection off",
                                                   "printed", "logged"}));
}

TEST(HostStandIns, WhatServicesAreAskedIsKeptOnlyInABoundedRecorderATestInstalls) {
  testsupport::LogCapture log;
  // Fresh instances keep no record until recordCalls, yet they still log each call.
  host::Analytics analytics;
  host::CrashReporter reporter;
  analytics.logEvent("unrecorded");
  analytics.setCollectionEnabled(true);
  reporter.setCollectionEnabled(false);
  EXPECT_TRUE(analytics.events().empty()) << "the product keeps no record";
  EXPECT_TRUE(analytics.collectionSwitches().empty());
  EXPECT_TRUE(reporter.collectionSwitches().empty());

  // recordCalls(2) keeps at most two entries, the newest. "one" drops out of the events, and of
  // the three switches only false and true remain.
  analytics.recordCalls(2);
  reporter.recordCalls(2);
  for (const char* name : {"one", "two", "three"}) analytics.logEvent(name);
  for (bool on : {true, false, true}) reporter.setCollectionEnabled(on);
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0].name, "two");
  EXPECT_EQ(analytics.events()[1].name, "three");
  EXPECT_EQ(reporter.collectionSwitches(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(log.contains("Analytics: event unrecorded")) << "the log still says everything";
}
