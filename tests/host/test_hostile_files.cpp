// Damaged and hostile files in the app's home, read by the host's stores at every start: wrong
// kinds of values, absurd nesting, files far larger than any real one and named pipes in a file's
// place. Each store must start on its defaults with one log line, at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "HostServicesFixture.h"
#include "LogCapture.h"

namespace {

// One store of the home: its file and a read through it that answers whether the store came up
// on its defaults (nothing read from the file).
struct Store {
  const char* name;
  const char* file;  // relative to the home
  const char* logPrefix;
  std::function<bool()> readsDefaults;
};

class HostileFiles : public hosttest::HostServices {
 protected:
  std::string path(const Store& store) { return dir.file(std::string("home/") + store.file); }

  // The program's stores of home files.
  static std::vector<Store> stores() {
    return {
        {"settings file", "Library/Preferences/defaults.plist", "AtomicFile",
         [] {
           host::UserDefaults defaults(host::UserDefaults::standardFilePath());
           return defaults.objectForKey("k").isNull();
         }},
        {"keychain", "Library/Keychain/keychain.json", "Keychain",
         [] { return !host::Keychain::shared().dataFor("s", "g", "a"); }},
        {"notification store", "Library/LocalNotifications.json", "Application",
         // One read: every read of the application reads the file.
         [] { return host::Application::shared()->scheduledLocalNotifications().empty(); }},
        {"remote values", "Library/RemoteConfig.plist", "RemoteConfig",
         [] {
           host::RemoteConfig& config = host::RemoteConfig::shared();
           bool failed = false;
           config.fetchAndActivate([&](host::RemoteConfig::FetchStatus status, const std::optional<std::string>&) {
             failed = status == host::RemoteConfig::FetchStatus::Error;
           });
           host::RunLoop::main().waitForBackground();
           host::RunLoop::main().runOnce();
           return failed && config.configValue("k").source() != host::RemoteConfigValue::Source::Remote;
         }},
    };
  }

};

std::string nested(std::size_t depth, const std::string& before, const std::string& after) {
  return before + std::string(depth, '[') + std::string(depth, ']') + after;
}

}  // namespace

TEST_F(HostileFiles, AFileFarLargerThanAnyRealOneIsRefusedUnread) {
  for (const Store& store : stores()) {
    std::filesystem::create_directories(std::filesystem::path(path(store)).parent_path());
    // Sparse: 65 MB of nothing on disk, above every store's limit.
    ASSERT_EQ(truncate(dir.write(std::string("home/") + store.file, "").c_str(), 65 * 1024 * 1024), 0);
    testsupport::LogCapture log;
    EXPECT_TRUE(store.readsDefaults()) << store.name;
    ASSERT_FALSE(log.lines().empty()) << store.name;
    EXPECT_NE(log.lines()[0].find(path(store)), std::string::npos) << store.name;
    EXPECT_NE(log.lines()[0].find("not read"), std::string::npos) << store.name << ": " << log.text();
    std::filesystem::remove(path(store));
  }
}

TEST_F(HostileFiles, ANamedPipeInAFilesPlaceIsNeverWaitedOn) {
  for (const Store& store : stores()) {
    std::filesystem::create_directories(std::filesystem::path(path(store)).parent_path());
    ASSERT_EQ(mkfifo(path(store).c_str(), 0600), 0) << store.name;
    testsupport::LogCapture log;
    // Before the mend the open waited for a writer for ever.
    EXPECT_TRUE(store.readsDefaults()) << store.name;
    EXPECT_TRUE(log.contains(path(store) + " is not a regular file")) << store.name << ": " << log.text();
    std::filesystem::remove(path(store));
  }
}

TEST_F(HostileFiles, JsonStoresTreatWrongKindsAndDeepNestingAsABadFile) {
  const std::vector<Store> all = stores();
  const Store& keychain = all[1];
  const Store& notes = all[2];
  struct Case {
    const Store& store;
    const char* what;
    std::string content;
  } cases[] = {
      {keychain, "fields of the wrong kinds", R"([{"service":1,"accessGroup":[],"account":{}}])"},
      {keychain, "data that is no text", R"([{"service":"s","accessGroup":"g","account":"a","data":7}])"},
      {keychain, "an item that is no object", R"(["s"])"},
      {keychain, "no list", R"({"service":"s"})"},
      {keychain, "an item nested 100,000 deep", nested(100000, R"([{"service":"s","x":)", "}]")},
      {notes, "a badge of text and a map of notifications",
       R"({"applicationIconBadgeNumber":"x","scheduledLocalNotifications":{"a":1}})"},
      {notes, "a badge beyond 64 bits", R"({"applicationIconBadgeNumber":18446744073709551615})"},
      {notes, "a fire date of text", R"({"scheduledLocalNotifications":[{"fireDate":"soon"}]})"},
      {notes, "an alert body of a number", R"({"scheduledLocalNotifications":[{"alertBody":7}]})"},
      {notes, "a fractional repeat interval", R"({"scheduledLocalNotifications":[{"repeatInterval":1.5}]})"},
      {notes, "a notification that is no object", R"({"scheduledLocalNotifications":[5]})"},
      {notes, "a list nested 300,000 deep", nested(300000, R"({"scheduledLocalNotifications":)", "}")},
  };
  for (const Case& c : cases) {
    dir.write(std::string("home/") + c.store.file, c.content);
    testsupport::LogCapture log;
    EXPECT_TRUE(c.store.readsDefaults()) << c.store.name << ": " << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.store.name << ": " << c.what << ": " << log.text();
    EXPECT_EQ(log.lines()[0].rfind(std::string(c.store.logPrefix) + ": ", 0), 0u) << log.text();
  }

  // The next write starts the bad file afresh, at its own small size (the deep keychain once
  // made the rewrite grow with the square of the depth).
  dir.write(std::string("home/") + keychain.file, nested(100000, R"([{"service":"s","x":)", "}]"));
  ASSERT_TRUE(host::Keychain::shared().addOrUpdate({"s", "g", "a", "a", "data"}));
  EXPECT_EQ(host::Keychain::shared().dataFor("s", "g", "a"), std::string("data"));
  EXPECT_LT(std::filesystem::file_size(path(keychain)), 1000u);
}

TEST_F(HostileFiles, GoodNotificationStoresStillRead) {
  // As a person might write it: integral fire date, fields in any order, unknown fields.
  dir.write("home/Library/LocalNotifications.json",
            R"({"note":"kept by hand","scheduledLocalNotifications":[{"alertBody":"Come back","fireDate":1700000000,
                "repeatInterval":0,"timeZone":"UTC","applicationIconBadgeNumber":1,"sound":"x"}],
               "applicationIconBadgeNumber":3})");
  testsupport::LogCapture log;
  auto app = host::Application::shared();
  EXPECT_EQ(app->applicationIconBadgeNumber(), 3);
  const host::LocalNotification expected{1700000000, "UTC", 0, 1, "Come back"};
  EXPECT_EQ(app->scheduledLocalNotifications(), std::vector<host::LocalNotification>{expected});
  EXPECT_EQ(log.text(), "");
}
