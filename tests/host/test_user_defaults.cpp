// The user-defaults store: typed values, persistence, atomic saving and the standard store.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempDir.h"
#include "host/host.h"

TEST(UserDefaults, ValuesAreReadBackBeforeSynchronizeAndPersistAfterIt) {
  testsupport::TempDir dir;
  const std::string path = dir.file("defaults.plist");
  {
    host::UserDefaults d(path);
    d.setBool("flag", true);
    d.setInteger("count", 42);
    d.setString("name", "Rex");
    d.setDouble("ratio", 0.25);
    d.setDate("when", 1700000000);
    EXPECT_TRUE(d.boolForKey("flag"));
    EXPECT_EQ(d.integerForKey("count"), 42);
    EXPECT_EQ(d.stringForKey("count"), "42");  // a number read as text gives its decimal text
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(d.synchronize());
  }
  host::UserDefaults again(path);
  EXPECT_TRUE(again.boolForKey("flag"));
  EXPECT_EQ(again.integerForKey("count"), 42);
  EXPECT_EQ(again.stringForKey("name"), "Rex");
  EXPECT_DOUBLE_EQ(again.doubleForKey("ratio"), 0.25);
  EXPECT_DOUBLE_EQ(again.objectForKey("when").dateValue(), 1700000000);
  EXPECT_FALSE(again.hasKey("missing"));
  EXPECT_EQ(again.integerForKey("missing"), 0);
  again.removeObjectForKey("flag");
  ASSERT_TRUE(again.synchronize());
  EXPECT_FALSE(host::UserDefaults(path).hasKey("flag"));
}

TEST(UserDefaults, AFailedWriteKeepsChangesPending) {
  testsupport::TempDir dir;
  const std::string path = dir.file("defaults.plist");
  host::UserDefaults d(path);
  d.setInteger("a", 2);
  // A folder where the file should be is left as it is, and the change waits.
  std::filesystem::create_directories(dir.file("defaults.plist/inside"));
  EXPECT_FALSE(d.synchronize());
  std::filesystem::remove_all(path);
  ASSERT_TRUE(d.synchronize());
  EXPECT_EQ(host::UserDefaults(path).integerForKey("a"), 2);
}

TEST(UserDefaults, AStoreThatCannotBeSavedIsOneWarningUntilASaveWorks) {
  testsupport::TempDir dir;
  // The store's folder replaced by a file: nothing can be made in it, whoever runs the test.
  const std::string path = dir.file("Preferences/defaults.plist");
  std::filesystem::create_directories(dir.file("Preferences"));
  host::UserDefaults d(path);
  testsupport::LogCapture log;
  auto linesWith = [&log](const std::string& text) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove_all(dir.file("Preferences"));
    dir.write("Preferences", "");
    for (int i = 0; i < 3; ++i) {
      d.setInteger("a", i);
      EXPECT_FALSE(d.synchronize());
    }
    EXPECT_EQ(linesWith("AtomicFile: warning: " + path + " not saved (creating its temporary file: Not a directory)"),
              round);
    std::filesystem::remove(dir.file("Preferences"));
    std::filesystem::create_directories(dir.file("Preferences"));
    ASSERT_TRUE(d.synchronize());
    EXPECT_EQ(host::UserDefaults(path).integerForKey("a"), 2);
    EXPECT_EQ(linesWith("AtomicFile: " + path + " saved again"), round);
  }
  EXPECT_EQ(log.lines().size(), 4u) << log.text();
}

TEST(UserDefaults, AnUnreadableFileStartsEmpty) {
  testsupport::TempDir dir;
  host::UserDefaults d(dir.write("bad.plist", "<plist><dict><key>x</key>"));
  EXPECT_FALSE(d.hasKey("x"));
}

TEST(UserDefaults, StandardStoreLivesInTheHomeAndSavesPendingChanges) {
  testsupport::TempDir dir;
  host::AppHome::setRoot(dir.file("home"));
  host::UserDefaults::resetStandard();
  EXPECT_EQ(host::UserDefaults::standard().filePath(),
            dir.file("home/Library/Preferences/defaults.plist"));
  host::UserDefaults::standard().setString("APP_ID", "99");
  host::UserDefaults::saveStandardIfNeeded();
  EXPECT_EQ(host::UserDefaults(host::UserDefaults::standardFilePath()).stringForKey("APP_ID"), "99");
  host::UserDefaults::standard().setBool("late", true);
  host::UserDefaults::resetStandard();  // saves on the way out
  EXPECT_TRUE(host::UserDefaults::standard().boolForKey("late"));
  host::UserDefaults::resetStandard();
  host::AppHome::setRoot("");
}

TEST(UserDefaults, SettingWhatTheStoreHoldsLeavesNothingToSave) {
  testsupport::TempDir dir;
  const std::string path = dir.file("defaults.plist");
  host::UserDefaults d(path);
  d.setInteger("count", 2);
  d.setString("name", "Rex");
  ASSERT_TRUE(d.synchronize());
  std::filesystem::remove(path);
  // The same values again, and the removal of a key that is not there: no write.
  d.setInteger("count", 2);
  d.setString("name", "Rex");
  d.removeObjectForKey("absent");
  ASSERT_TRUE(d.synchronize());
  EXPECT_FALSE(std::filesystem::exists(path));
  // A new value, or the same number as another kind, is a change.
  d.setBool("count", true);
  ASSERT_TRUE(d.synchronize());
  EXPECT_TRUE(host::UserDefaults(path).objectForKey("count") == host::PlistValue(true));
}
