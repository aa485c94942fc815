// The app's home folders, the app bundle, atomic writes and property lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"
#include "host/host.h"

using host::PlistValue;

TEST(AppHome, OverrideAndEnvironmentChooseTheRootAndFoldersAreCreated) {
  testsupport::TempDir dir;
  host::AppHome::setRoot(dir.file("home/"));
  EXPECT_EQ(host::AppHome::root(), dir.file("home"));
  EXPECT_EQ(host::AppHome::documentsPath(), dir.file("home/Documents"));
  EXPECT_EQ(host::AppHome::preferencesPath(), dir.file("home/Library/Preferences"));
  EXPECT_EQ(host::AppHome::cachesPath(), dir.file("home/Library/Caches"));
  for (const char* sub : {"Documents", "Library/Preferences", "Library/Caches"})
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(std::string("home/") + sub))) << sub;

  host::AppHome::setRoot("");
  setenv("PAWCLINIC_HOME", dir.file("env").c_str(), 1);
  EXPECT_EQ(host::AppHome::root(), dir.file("env"));
  unsetenv("PAWCLINIC_HOME");
  setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
  EXPECT_EQ(host::AppHome::root(), dir.file("xdg/pawclinic"));
  unsetenv("XDG_DATA_HOME");
}

TEST(Bundle, FindsResourcesAndReadsItsInformationList) {
  testsupport::TempDir dir;
  dir.write("App/Info.plist",
            "<plist version=\"1.0\"><dict><key>APP_ID</key><string>123456</string></dict></plist>");
  dir.write("App/a.png", "x");
  dir.write("App/ipad/b.png", "y");
  host::Bundle::setMainPath(dir.file("App"));
  EXPECT_EQ(host::Bundle::pathForResource("a.png", ""), dir.file("App/a.png"));
  EXPECT_EQ(host::Bundle::pathForResource("b.png", "ipad/"), dir.file("App/ipad/b.png"));
  EXPECT_EQ(host::Bundle::pathForResource("b.png", ""), "");
  EXPECT_EQ(host::Bundle::pathForResource("", ""), "");
  EXPECT_EQ(host::Bundle::infoValue("APP_ID").stringValue(), "123456");
  EXPECT_TRUE(host::Bundle::infoValue("missing").isNull());
  host::Bundle::setMainPath("");
}

TEST(AtomicFile, ReplacesWholeFilesAndRefusesFoldersAndMissingFiles) {
  testsupport::TempDir dir;
  const std::string path = dir.file("f.txt");
  ASSERT_TRUE(host::writeFileAtomically(path, "first"));
  ASSERT_TRUE(host::writeFileAtomically(path, "second"));
  std::string text;
  ASSERT_TRUE(host::readWholeFile(path, text));
  EXPECT_EQ(text, "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temp left
  EXPECT_FALSE(host::readWholeFile(dir.file("missing"), text));
  EXPECT_FALSE(host::readWholeFile(dir.path().string(), text));
  EXPECT_FALSE(host::writeFileAtomically(dir.file("no/such/folder/f"), "x"));
}

TEST(PropertyList, RoundTripsEveryKind) {
  PlistValue::Dictionary inner{{"n", PlistValue(-7)}, {"s", PlistValue("<a&b>")}};
  PlistValue value(PlistValue::Dictionary{
      {"bool", PlistValue(true)},
      {"no", PlistValue(false)},
      {"int", PlistValue(std::int64_t(1) << 40)},
      {"real", PlistValue(0.1)},
      {"text", PlistValue("héllo  spaced ")},
      {"empty", PlistValue("")},
      {"date", PlistValue::date(1700000000)},
      {"data", PlistValue::data(std::string("\0\x01\xff", 3))},
      {"list", PlistValue(PlistValue::Array{PlistValue(1), PlistValue(inner), PlistValue::Array{}})},
  });
  testsupport::TempDir dir;
  ASSERT_TRUE(host::PropertyList::writeFile(dir.file("p.plist"), value));
  PlistValue back;
  ASSERT_TRUE(host::PropertyList::readFile(dir.file("p.plist"), back));
  EXPECT_EQ(back, value);
}

TEST(PropertyList, RejectsMalformedInput) {
  PlistValue out;
  for (const char* bad : {"", "not xml", "<plist><dict><key>a</key></dict></plist>",
                          "<plist><dict><string>x</string><string>y</string></dict></plist>",
                          "<plist><unknown/></plist>", "<plist><date>yesterday</date></plist>"}) {
    EXPECT_FALSE(host::PropertyList::parse(bad, out)) << bad;
    EXPECT_TRUE(out.isNull());
  }
  EXPECT_TRUE(host::PropertyList::parse("<plist version=\"1.0\"><array/></plist>", out));
  ASSERT_NE(out.asArray(), nullptr);
}

TEST(PlistValue, ConvertsBetweenNumbersAndTexts) {
  struct Case {
    PlistValue value;
    bool b;
    std::int64_t i;
    std::string s;
  } cases[] = {
      {PlistValue(true), true, 1, "1"},       {PlistValue(false), false, 0, "0"},
      {PlistValue(3), true, 3, "3"},          {PlistValue(2.5), true, 2, "2.5"},
      {PlistValue("YES"), true, 0, "YES"},    {PlistValue("true"), true, 0, "true"},
      {PlistValue("12abc"), true, 12, "12abc"}, {PlistValue("0"), false, 0, "0"},
      {PlistValue("no"), false, 0, "no"},     {PlistValue(), false, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.boolValue(), c.b) << c.s;
    EXPECT_EQ(c.value.integerValue(), c.i) << c.s;
    EXPECT_EQ(c.value.stringValue(), c.s);
  }
}
