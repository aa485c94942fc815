// The settings store against a temporary home: values in the user defaults, persistence across
// store instances, and migration out of the legacy "UserDefault.xml".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/CCUserSettings.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/UserDefaults.h"

using namespace canvas;

namespace {

class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::AppHome::setRoot(home.file("home"));
    host::UserDefaults::resetStandard();
    settings = CCUserSettings::sharedUserSettings();
  }
  void TearDown() override {
    CCUserSettings::purgeSharedUserSettings();
    CCFileUtils::purgeFileUtils();
    host::UserDefaults::resetStandard();
    host::AppHome::setRoot("");
  }
  std::string legacyPath() { return home.file("home/Library/Caches/UserDefault.xml"); }
  void writeLegacy(const std::string& children) {
    home.write("home/Library/Caches/UserDefault.xml",
               "<?xml version=\"1.0\"?><userDefaultRoot>" + children + "</userDefaultRoot>");
  }
  std::string legacyText() { return testsupport::TempDir::read(legacyPath()); }

  testsupport::TempDir home;
  CCUserSettings* settings = nullptr;
};

}  // namespace

TEST_F(UserSettingsTest, ValuesAreReadBackAtOnceAndPersistAcrossStores) {
  EXPECT_EQ(CCUserSettings::getLegacyFilePath(), legacyPath());
  EXPECT_FALSE(settings->boolForKey("hasPlayedBefore"));
  EXPECT_TRUE(settings->boolForKey("hasPlayedBefore", true));
  EXPECT_EQ(settings->integerForKey("treatmentCount", 5), 5);
  EXPECT_EQ(settings->stringForKey("configTimeStamp", "none"), "none");

  settings->setBoolForKey("soundDisabled", true);
  settings->setIntegerForKey("treatmentCount", 12);
  settings->setStringForKey("configTimeStamp", "2024-01-01");
  EXPECT_TRUE(settings->boolForKey("soundDisabled"));
  EXPECT_EQ(settings->integerForKey("treatmentCount"), 12);
  EXPECT_EQ(settings->stringForKey("treatmentCount"), "12");  // a number read as text
  settings->synchronize();

  // A new store reading the same file (as after a relaunch).
  CCUserSettings::purgeSharedUserSettings();
  host::UserDefaults::resetStandard();
  settings = CCUserSettings::sharedUserSettings();
  EXPECT_TRUE(settings->boolForKey("soundDisabled"));
  EXPECT_EQ(settings->integerForKey("treatmentCount"), 12);
  EXPECT_EQ(settings->stringForKey("configTimeStamp"), "2024-01-01");
  EXPECT_EQ(settings->integerForKey(nullptr, 3), 3);
}

TEST_F(UserSettingsTest, LegacyValuesMigrateOnFirstRead) {
  writeLegacy("<hasPlayedBefore>true</hasPlayedBefore><char1>TRUE</char1><char2>1</char2>"
              "<nextPatientCount>12abc</nextPatientCount><lastUpdateCheckTime>12:00</lastUpdateCheckTime>"
              "<empty/><keep>x</keep>");
  struct BoolCase {
    const char* key;
    bool value;
  } bools[] = {{"hasPlayedBefore", true}, {"char1", false}, {"char2", false}};
  for (const BoolCase& c : bools) {
    EXPECT_EQ(settings->boolForKey(c.key, !c.value), c.value) << c.key;
    EXPECT_EQ(legacyText().find(std::string("<") + c.key + ">"), std::string::npos) << c.key;
    EXPECT_TRUE(host::UserDefaults::standard().hasKey(c.key)) << c.key;
  }
  EXPECT_EQ(settings->integerForKey("nextPatientCount"), 12);
  EXPECT_EQ(settings->stringForKey("lastUpdateCheckTime"), "12:00");
  // Migrated values were saved to disk.
  host::UserDefaults fromDisk(host::UserDefaults::standardFilePath());
  EXPECT_TRUE(fromDisk.boolForKey("hasPlayedBefore"));
  EXPECT_EQ(fromDisk.integerForKey("nextPatientCount"), 12);

  // An entry without text is dropped and not migrated.
  EXPECT_EQ(settings->integerForKey("empty", 9), 9);
  EXPECT_FALSE(host::UserDefaults::standard().hasKey("empty"));
  EXPECT_EQ(legacyText().find("empty"), std::string::npos);

  // A setter removes the legacy key too; later reads leave the file alone.
  settings->setStringForKey("keep", "new");
  EXPECT_EQ(legacyText().find("keep"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(legacyPath()));
  // With no child left, the next access deletes the file.
  EXPECT_EQ(settings->stringForKey("keep"), "new");
  EXPECT_FALSE(std::filesystem::exists(legacyPath()));
}

TEST_F(UserSettingsTest, UnreadableLegacyFilesAreLoggedAndIgnored) {
  settings->setIntegerForKey("bigAdCounter", 4);
  struct Case {
    const char* content;
    const char* message;
  } cases[] = {{"", "can not read xml file"}, {"<<<not xml", "read root node error"}};
  for (const Case& c : cases) {
    home.write("home/Library/Caches/UserDefault.xml", c.content);
    CCUserSettings::purgeSharedUserSettings();  // the file is read once per store
    settings = CCUserSettings::sharedUserSettings();
    testsupport::LogCapture log;
    EXPECT_EQ(settings->integerForKey("bigAdCounter"), 4);
    EXPECT_TRUE(log.contains(c.message)) << c.message;
  }
}

TEST_F(UserSettingsTest, TheLegacyFileIsReadOncePerStore) {
  writeLegacy("<soundDisabled>true</soundDisabled><treatmentCount>7</treatmentCount>");
  EXPECT_TRUE(settings->boolForKey("soundDisabled"));
  // Every read of a key looked the file up again (dozens of whole reads per start); now what is
  // on disk is read again only by a new store.
  home.write("home/Library/Caches/UserDefault.xml", "<<<changed on disk");
  EXPECT_EQ(settings->integerForKey("treatmentCount"), 7);
  EXPECT_EQ(legacyText().find("treatmentCount"), std::string::npos);
}

TEST_F(UserSettingsTest, ALegacyFileThatIsNoRegularFileOrFarTooLargeIsNotRead) {
  settings->setIntegerForKey("bigAdCounter", 4);
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"65 MB", [](const std::string& path) {
         std::ofstream{path};
         ASSERT_EQ(truncate(path.c_str(), 65 * 1024 * 1024), 0);
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(legacyPath());
    c.make(legacyPath());
    CCUserSettings::purgeSharedUserSettings();
    settings = CCUserSettings::sharedUserSettings();
    testsupport::LogCapture log;
    EXPECT_EQ(settings->integerForKey("bigAdCounter"), 4) << c.what;
    EXPECT_TRUE(settings->boolForKey("soundDisabled", true)) << c.what;
    EXPECT_TRUE(log.contains(legacyPath())) << c.what << ": " << log.text();
    EXPECT_TRUE(log.contains("not read")) << c.what << ": " << log.text();
  }
}

// Counts beyond the 32-bit range (a settings file edited by hand, an older legacy text) read as
// the nearest end of it rather than going round to a negative or a small number.
TEST_F(UserSettingsTest, CountsBeyondThirtyTwoBitsReadAsTheNearestEnd) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  host::UserDefaults::resetStandard();
  home.write("home/Library/Preferences/defaults.plist",
             "<plist version=\"1.0\"><dict>"
             "<key>introSceneEnteredCount</key><integer>2147483648</integer>"
             "<key>chooseSceneCounter</key><integer>4294967295</integer>"
             "<key>treatmentCount</key><integer>9223372036854775807</integer>"
             "<key>bigAdCounter</key><integer>-4294967297</integer>"
             "<key>menuAdCounter</key><real>1e30</real>"
             "</dict></plist>");
  writeLegacy(
      "<nextPatientCount>99999999999999999999999</nextPatientCount>"
      "<slideAdCounter>-3000000000abc</slideAdCounter><ChooseSceneEntered>2147483647</ChooseSceneEntered>");
  struct Case {
    const char* key;
    int32_t value;
  } cases[] = {
      {"introSceneEnteredCount", kMost}, {"chooseSceneCounter", kMost}, {"treatmentCount", kMost},
      {"bigAdCounter", kLeast},          {"menuAdCounter", kMost},      {"nextPatientCount", kMost},
      {"slideAdCounter", kLeast},        {"ChooseSceneEntered", kMost},
  };
  for (const Case& c : cases) EXPECT_EQ(settings->integerForKey(c.key), c.value) << c.key;
  // What the legacy file held is saved as read.
  settings->synchronize();
  host::UserDefaults fromDisk(host::UserDefaults::standardFilePath());
  EXPECT_EQ(fromDisk.integerForKey("nextPatientCount"), kMost);
  EXPECT_EQ(fromDisk.integerForKey("slideAdCounter"), kLeast);
}
