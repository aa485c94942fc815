// Damaged and hostile files in the app's home, read by the host's stores at every start: wrong
// kinds of values, absurd nesting, files far larger than any real one and named pipes in a file's
// place. Each store must start on its defaults with one log line, at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

namespace {

// A store that the game reads and then saves: one change, saved at once.
struct SavedStore {
  const char* name;
  const char* file;  // relative to the home
  const char* logPrefix;
  std::function<bool()> readAndSave;
};

std::vector<SavedStore> savedStores() {
  return {
      {"settings file", "Library/Preferences/defaults.plist", "UserDefaults",
       [] {
         host::UserDefaults defaults(host::UserDefaults::standardFilePath());
         defaults.setInteger("dogsTreated", 1);
         return defaults.synchronize();
       }},
      {"keychain", "Library/Keychain/keychain.json", "Keychain",
       [] {
         return host::Keychain::shared().addOrUpdate({"s", "g", "a", "a", "data"});
       }},
      {"notification store", "Library/LocalNotifications.json", "Application",
       [] {
         return host::Application::shared()->scheduleLocalNotification({1e9, "UTC", 0, 0, "come back"});
       }},
  };
}

// A file of 65 MB that takes no room on disk: past every store's limit, so it is not read at all.
void makeFarTooLarge(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream{path};
  ASSERT_EQ(truncate(path.c_str(), 65 * 1024 * 1024), 0);
}

class KeptFiles : public hosttest::HostServices {
 protected:
  std::string home(const SavedStore& store) { return dir.file(std::string("home/") + store.file); }
};

}  // namespace

// What a store cannot read is never saved over unkept: the file a link leads to by mistake (the
// user's notes) or a damaged store in the home is kept beside it, once, before the store's save
// replaces it; the store itself goes on as if empty, with one line saying where the content went.
TEST_F(KeptFiles, WhatAStoreCannotReadIsKeptBesideItBeforeTheSaveReplacesIt) {
  struct Case {
    const char* what;
    bool throughLink;
    std::string content;  // "" for a file far too large to read
  } cases[] = {
      {"the user's notes, linked in the store's place", true, "shopping: carrots\nvet on Tuesday\n"},
      {"a damaged store in the home", false, "{\"half a store"},
      {"a far too large file, linked", true, ""},
      {"a far too large store in the home", false, ""},
  };
  int n = 0;
  for (const SavedStore& store : savedStores()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(store.name) + ": " + c.what);
      const std::string file =
          c.throughLink ? dir.file("user/notes" + std::to_string(++n) + ".txt") : home(store);
      std::filesystem::create_directories(std::filesystem::path(home(store)).parent_path());
      std::filesystem::remove(home(store));
      if (c.content.empty())
        makeFarTooLarge(file);
      else
        dir.write(file.substr(dir.path().string().size() + 1), c.content);
      if (c.throughLink) std::filesystem::create_symlink(file, home(store));
      const std::string copy = file + ".unreadable";

      testsupport::LogCapture log;
      ASSERT_TRUE(store.readAndSave());
      const std::vector<std::string> lines = log.lines();
      ASSERT_EQ(lines.size(), 1u) << log.text();
      EXPECT_EQ(lines[0].rfind(std::string(store.logPrefix) + ": " + home(store) + " ", 0), 0u) << lines[0];
      EXPECT_NE(lines[0].find("; treating it as empty; its content is kept in " + copy), std::string::npos)
          << lines[0];
      if (c.content.empty()) {
        EXPECT_EQ(std::filesystem::file_size(copy), 65u * 1024 * 1024);
      } else {
        EXPECT_EQ(testsupport::TempDir::read(copy), c.content);
      }
      EXPECT_LT(std::filesystem::file_size(file), 1000u) << "the store saved in its place";
      EXPECT_EQ(std::filesystem::is_symlink(home(store)), c.throughLink);
      std::filesystem::remove(copy);
    }
  }
}

// One copy: a later unreadable file replaces the earlier one's copy rather than adding another.
TEST_F(KeptFiles, ALaterUnreadableFileReplacesTheOneCopy) {
  const SavedStore store = savedStores()[1];
  for (const char* content : {"[first damage", "[second damage"}) {
    dir.write(std::string("home/") + store.file, content);
    ASSERT_TRUE(store.readAndSave());
    EXPECT_EQ(testsupport::TempDir::read(home(store) + ".unreadable"), content);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("home/Library/Keychain")), {}), 2)
      << "the store and its one copy";
}

// Where the content cannot be kept (something else holds the copy's name), the file is left as it
// is and the store is not saved, rather than saved over it.
TEST_F(KeptFiles, AFileWhoseContentCannotBeKeptIsNotSavedOver) {
  int n = 0;
  for (const SavedStore& store : savedStores()) {
    for (const bool tooLarge : {false, true}) {
      SCOPED_TRACE(std::string(store.name) + (tooLarge ? ", far too large" : ", damaged"));
      // A home of its own for each: a store's failed save is said once for its file.
      const std::string root = dir.file("home" + std::to_string(++n));
      host::AppHome::setRoot(root);
      const std::string file = root + "/" + store.file;
      if (tooLarge)
        makeFarTooLarge(file);
      else
        dir.write(file.substr(dir.path().string().size() + 1), "damaged");
      const std::string copy = file + ".unreadable";
      std::filesystem::create_directories(copy + "/a folder");
      const auto before = std::filesystem::file_size(file);

      testsupport::LogCapture log;
      EXPECT_FALSE(store.readAndSave());
      EXPECT_EQ(std::filesystem::file_size(file), before);
      if (!tooLarge) {
        EXPECT_EQ(testsupport::TempDir::read(file), "damaged");
      }
      const std::vector<std::string> lines = log.lines();
      ASSERT_EQ(lines.size(), 2u) << log.text();
      EXPECT_EQ(lines[0].rfind(std::string(store.logPrefix) + ": " + file + " ", 0), 0u) << lines[0];
      EXPECT_NE(lines[0].find("; treating it as empty; its content could not be kept in " + copy +
                              " (it is a folder, not a regular file), so it is not saved over"),
                std::string::npos)
          << lines[0];
      EXPECT_EQ(lines[1],
                "AtomicFile: warning: " + file +
                    " not saved (refused: it holds what its store could not read, and that could not be "
                    "kept elsewhere; left as it is); further failed saves of it are not logged until one "
                    "succeeds");
    }
  }
}

// A store read at every use (the reminders, at least six times at a start; the keychain) says
// what is wrong with its file once, and again only when the file changes.
TEST_F(KeptFiles, AnUnreadableStoreIsSaidOnceHoweverOftenItIsRead) {
  dir.write("home/Library/LocalNotifications.json", "{\"scheduledLocalNotifications\":7}");
  dir.write("home/Library/Keychain/keychain.json", "not json");
  auto app = host::Application::shared();
  testsupport::LogCapture log;
  // What a start asks of the application's store.
  app->deliverDueAtLaunch();
  app->setApplicationIconBadgeNumber(0);
  app->cancelAllLocalNotifications();
  app->scheduledLocalNotifications();
  app->applicationIconBadgeNumber();
  for (int i = 0; i < 5; ++i) host::Keychain::shared().dataFor("s", "g", "a");
  ASSERT_EQ(log.lines().size(), 2u) << log.text();
  EXPECT_EQ(log.lines()[0].rfind("Application: ", 0), 0u) << log.text();
  EXPECT_EQ(log.lines()[1].rfind("Keychain: ", 0), 0u) << log.text();

  dir.write("home/Library/Keychain/keychain.json", "still not json");
  host::Keychain::shared().dataFor("s", "g", "a");
  host::Keychain::shared().dataFor("s", "g", "a");
  EXPECT_EQ(log.lines().size(), 3u) << log.text();
}
