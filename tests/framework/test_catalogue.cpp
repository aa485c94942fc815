// App-catalogue records: decoding rules and the catalogue as the remote configuration gives it.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "framework/TuckboxItem.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Every one of the nine keys is filled, all with text except widgetYLocation. That value is taken
// as json so callers can pass a number, text, a bool or null.
json recordObject(const std::string& bundleId, json y = 0.25) {
  return {{"bundleId", bundleId},     {"url", "https://example.org/app"}, {"iconFilename", "icon.png"},
          {"appId", "12345"},         {"name", "App"},                    {"urlScheme", "app://"},
          {"everythingBundle", "yes"}, {"widgetYLocation", y},            {"launchScreenTitle", "Title " + bundleId}};
}

// extraKey adds an unknown key with a text value, which the decoder must accept (the "extra key"
// case expects one record).
std::string record(const std::string& bundleId, json y = 0.25, const std::string& extraKey = "") {
  json r = recordObject(bundleId, y);
  if (!extraKey.empty()) r[extraKey] = "red";
  return r.dump();
}

// A record with one key's value replaced; a discarded value removes the key.
std::string recordWith(const std::string& key, json value) {
  // Every variant starts from the same valid record, so each case breaks exactly one key.
  json r = recordObject("com.a.b");
  if (value.is_discarded())
    r.erase(key);
  else
    r[key] = value;
  return r.dump();
}

// A discarded json value serves only as the marker that makes recordWith erase the key; it is
// never dumped itself.
const json kRemoved = json(json::value_t::discarded);

}  // namespace

// A count of -1 means decodeCatalogue returns an empty result and fills the error. One bad record
// fails the whole catalogue, a y of 0 is accepted, and a bool y is rejected without a key name
// being checked.
TEST(TuckboxItem, DecodingTable) {
  struct Case {
    const char* what;
    std::string json;
    int count;             // -1: the catalogue is unset
    std::string mentions;  // a text the decoding error names
  } cases[] = {
      {"empty list", "[]", 0, ""},
      {"two records", "[" + record("com.a.one") + "," + record("com.a.two") + "]", 2, ""},
      {"zero y", "[" + record("com.a.b", 0) + "]", 1, ""},
      {"extra key", "[" + record("com.a.b", 0.5, "colour") + "]", 1, ""},
      {"missing everythingBundle", "[" + recordWith("everythingBundle", kRemoved) + "]", -1, "\"everythingBundle\""},
      {"missing launchScreenTitle", "[" + recordWith("launchScreenTitle", kRemoved) + "]", -1, "\"launchScreenTitle\""},
      {"null name", "[" + recordWith("name", nullptr) + "]", -1, "\"name\""},
      {"number as appId", "[" + recordWith("appId", 12345) + "]", -1, "\"appId\""},
      {"text as y", "[" + recordWith("widgetYLocation", "0.5") + "]", -1, "\"widgetYLocation\""},
      {"bool as y", "[" + recordWith("widgetYLocation", true) + "]", -1, ""},
      {"one bad among good", "[" + record("com.a.one") + "," + recordWith("url", nullptr) + "]", -1, "\"url\""},
      {"object, not array", record("com.a.b"), -1, ""},
      {"array of non-objects", "[1, 2]", -1, ""},
      {"not JSON", "[{", -1, ""},
      {"empty text", "", -1, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto items = TuckboxItem::decodeCatalogue(c.json, error);
    if (c.count < 0) {
      EXPECT_FALSE(items) << c.what;
      EXPECT_FALSE(error.empty()) << c.what;
      // Searching for empty text finds position 0, so cases with no mention only require some
      // error text.
      EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    } else {
      ASSERT_TRUE(items) << c.what << ": " << error;
      EXPECT_EQ(static_cast<int>(items->size()), c.count) << c.what;
    }
  }
}

// Records keep array order, duplicate bundle ids included, and the integer y of 1 decodes as 1.0f.
// codingKey matches names exactly: "BundleId" and "7" give no key, and keyText maps a key back to
// its name.
TEST(TuckboxItem, FieldsOrderAndKeys) {
  std::string error;
  auto items = TuckboxItem::decodeCatalogue(
      "[" + record("com.dup.app", 0.25) + "," + record("com.dup.app", 0.75) + "," + record("com.other", 1) + "]",
      error);
  ASSERT_TRUE(items) << error;
  ASSERT_EQ(items->size(), 3u);
  const TuckboxItem& first = (*items)[0];
  EXPECT_EQ(first.bundleId, "com.dup.app");
  EXPECT_EQ(first.url, "https://example.org/app");
  EXPECT_EQ(first.iconFilename, "icon.png");
  EXPECT_EQ(first.appId, "12345");
  EXPECT_EQ(first.name, "App");
  EXPECT_EQ(first.urlScheme, "app://");
  EXPECT_EQ(first.everythingBundle, "yes");
  EXPECT_FLOAT_EQ(first.widgetYLocation, 0.25f);
  EXPECT_EQ(first.launchScreenTitle, "Title com.dup.app");
  // Array order is kept, duplicates included: the first of two equal ids comes first.
  EXPECT_FLOAT_EQ((*items)[1].widgetYLocation, 0.75f);
  EXPECT_FLOAT_EQ((*items)[2].widgetYLocation, 1.0f);

  EXPECT_EQ(TuckboxItem::codingKey("widgetYLocation"), TuckboxItem::CodingKey::widgetYLocation);
  EXPECT_EQ(TuckboxItem::keyText(TuckboxItem::CodingKey::launchScreenTitle), "launchScreenTitle");
  EXPECT_FALSE(TuckboxItem::codingKey("BundleId"));
  EXPECT_FALSE(TuckboxItem::codingKey("7"));
}

class Catalogue : public FrameworkTest {};

// The first shared() call builds a manager, because the fixture cleared the shared one. The
// defaults give an empty array rather than none. The log is captured after updateConfigValues, yet
// it still holds the error naming "url", so the decoding error is printed when the getter runs.
TEST_F(Catalogue, ComesFromTheRemoteKey) {
  auto config = RemoteConfigManager::shared();
  // The defaults list holds an empty array.
  ASSERT_TRUE(config->getTuckboxItemsArray());
  EXPECT_TRUE(config->getTuckboxItemsArray()->empty());

  host::RemoteConfig::shared().setActiveValues({{"tuckbox_apps", "[" + record("com.a.b") + "]"}});
  config->updateConfigValues();
  ASSERT_TRUE(config->getTuckboxItemsArray());
  EXPECT_EQ(config->getTuckboxItemsArray()->at(0).bundleId, "com.a.b");

  host::RemoteConfig::shared().setActiveValues({{"tuckbox_apps", "[{\"bundleId\":\"x\"}]"}});
  config->updateConfigValues();
  testsupport::LogCapture log;
  EXPECT_FALSE(config->getTuckboxItemsArray());
  EXPECT_TRUE(log.contains("url")) << log.text();  // the decoding error is printed

  // With the catalogue text reset there is nothing to decode, and the getter returns null.
  config->configTuckboxAppsJson.reset();
  EXPECT_FALSE(config->getTuckboxItemsArray());
}
