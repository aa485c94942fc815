// The configuration defaults reader: the bundle's configuration.plist, strings only (a number or
// a dictionary answers the default), and a missing file that gives null until it can be read.
#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "promo/QFConfigDefaults.h"

using promotest::KitTest;

namespace {

const char kPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>APP_TITLE</key><string>Vet Game</string>
  <key>APP_ID</key><integer>1000000001</integer>
  <key>FLURRY_APP_ID</key><string></string>
  <key>NESTED</key><dict><key>a</key><string>b</string></dict>
  <key>FLAG</key><true/>
</dict></plist>)";

struct ConfigDefaultsTest : KitTest {
  // A bundle of our own, holding only what the test writes.
  void useBundle(const testsupport::TempDir& bundle) {
    host::Bundle::setMainPath(bundle.path().string());
    canvas::CCFileUtils::purgeFileUtils();
  }
  testsupport::TempDir bundle;
};

}  // namespace

// First in this file: the shared reader must not exist yet.
TEST_F(ConfigDefaultsTest, MissingFileGivesNullAndTheNextCallTriesAgain) {
  useBundle(bundle);
  EXPECT_EQ(QFConfigDefaults::sharedInstance(), nullptr);
  EXPECT_EQ(QFConfigDefaults::sharedInstance(), nullptr);
  bundle.write("configuration.plist", kPlist);
  QFConfigDefaults* defaults = QFConfigDefaults::sharedInstance();
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->getString("APP_TITLE"), "Vet Game");
  EXPECT_EQ(QFConfigDefaults::sharedInstance(), defaults);
}

TEST_F(ConfigDefaultsTest, OnlyStringsAnswer) {
  useBundle(bundle);
  bundle.write("configuration.plist", kPlist);
  auto* defaults = new QFConfigDefaults();
  ASSERT_TRUE(defaults->init());
  struct Case {
    const char* key;
    const char* expected;
  };
  const Case cases[] = {{"APP_TITLE", "Vet Game"}, {"FLURRY_APP_ID", ""}, {"APP_ID", ""},
                        {"NESTED", ""},            {"FLAG", ""},          {"ABSENT", ""}};
  for (const Case& c : cases) EXPECT_EQ(defaults->getString(c.key), c.expected) << c.key;
  EXPECT_EQ(defaults->getString("APP_ID", "none"), "none");
  EXPECT_EQ(defaults->getString("ABSENT", "fallback"), "fallback");
  EXPECT_EQ(defaults->getString("APP_TITLE", "fallback"), "Vet Game");
  defaults->release();
}

TEST_F(ConfigDefaultsTest, ReadsTheGeneratedBundle) {
  auto* defaults = new QFConfigDefaults();
  ASSERT_TRUE(defaults->init());
  EXPECT_EQ(defaults->getString("APP_ID"), "1000000001");
  EXPECT_FALSE(defaults->getString("APP_TITLE").empty());
  defaults->release();
}

TEST_F(ConfigDefaultsTest, UnreadableFileFailsInit) {
  useBundle(bundle);
  bundle.write("configuration.plist", "this is not a property list");
  auto* defaults = new QFConfigDefaults();
  EXPECT_FALSE(defaults->init());
  EXPECT_EQ(defaults->getString("APP_TITLE", "d"), "d");
  defaults->release();
}
