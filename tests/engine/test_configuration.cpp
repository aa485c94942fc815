// Engine configuration entries and readers, and the engine log's prefix and length cut.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "engine/canvas.h"

using namespace canvas;

namespace {

// The shared configuration is a process-wide object whose dictionary holds the engine's entries.
// The typed readers getBool, getNumber and getText fall back to a given default, and
// purgeConfiguration discards the object so that the next sharedConfiguration call builds a fresh
// one. SetUp pushes a pool for objects made with create(), and TearDown purges the configuration
// before the pool stack so that each test starts from the built-in entries alone. The log tests
// need no fixture: LogCapture collects what CCLog writes, which gets the "Canvas: " prefix and a
// newline and is cut to 16383 characters.
class ConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolStack::sharedPoolStack()->push(); }
  void TearDown() override {
    CCConfiguration::purgeConfiguration();
    CCPoolStack::purgePoolStack();
  }
};

}  // namespace

TEST_F(ConfigurationTest, EngineEntriesBeforeAnyProbe) {
  CCConfiguration* conf = CCConfiguration::sharedConfiguration();
  EXPECT_EQ(conf, CCConfiguration::sharedConfiguration());
  EXPECT_STREQ(conf->getText("canvas.version", "none"), "canvas 1.0");
  EXPECT_FALSE(conf->getBool("canvas.compiled_with_profiler", true));
  EXPECT_TRUE(conf->getBool("canvas.compiled_with_gl_state_cache", false));
  // Exactly three entries exist before any GPU probe, so the GPU answers that follow all read as
  // zero, false or absent.
  EXPECT_EQ(conf->getValues()->count(), 3u);
  EXPECT_EQ(conf->getMaxTextureSize(), 0);
  EXPECT_FALSE(conf->supportsNPOT());
  EXPECT_FALSE(conf->supportsPVRTC());
  EXPECT_FALSE(conf->supportsBGRA8888());
  EXPECT_FALSE(conf->hasGLExtension("vertex_array_object"));
  EXPECT_EQ(conf->getValues()->objectForKey("gl.vendor"), nullptr);
  // Keys the director reads with defaults are not stored.
  EXPECT_DOUBLE_EQ(conf->getNumber("canvas.fps", 60.0), 60.0);
  EXPECT_STREQ(conf->getText("canvas.gl.projection", "3d"), "3d");
  EXPECT_TRUE(conf->getBool("canvas.display_fps", true));
}

TEST_F(ConfigurationTest, TypedReaders) {
  CCConfiguration* conf = CCConfiguration::sharedConfiguration();
  CCDictionary* values = conf->getValues();
  values->setObject(CCString::create("false"), "s.false");
  values->setObject(CCString::create("no"), "s.no");
  values->setObject(CCString::create("2.5"), "s.number");
  values->setObject(CCInteger::create(30), "i.30");
  values->setObject(CCDouble::create(0.25), "d.quarter");
  values->setObject(CCBool::create(true), "b.true");

  // Each row pins the three readers for one value type. A string gives its own text and reads as
  // the number 0.0 when it is not numeric; "false" reads as bool false while "no" and "2.5" read
  // true. Non-string values give the text default, the bool entry gives the number default -1, and
  // an absent key gives every default.
  const struct {
    const char* key;
    bool defaultBool, expectBool;
    double expectNumber;  // read with default -1
    const char* expectText;  // read with default "dflt"
  } cases[] = {
      {"s.false", true, false, 0.0, "false"}, {"s.no", false, true, 0.0, "no"},
      {"s.number", false, true, 2.5, "2.5"},  {"i.30", true, true, 30.0, "dflt"},
      {"d.quarter", false, false, 0.25, "dflt"}, {"b.true", false, true, -1.0, "dflt"},
      {"absent", true, true, -1.0, "dflt"},   {"absent", false, false, -1.0, "dflt"},
  };
  // Every case checks all three readers and tags each failure with its key.
  for (const auto& c : cases) {
    EXPECT_EQ(conf->getBool(c.key, c.defaultBool), c.expectBool) << c.key;
    EXPECT_DOUBLE_EQ(conf->getNumber(c.key, -1.0), c.expectNumber) << c.key;
    EXPECT_STREQ(conf->getText(c.key, "dflt"), c.expectText) << c.key;
  }
}

TEST_F(ConfigurationTest, PurgeStartsAfresh) {
  CCConfiguration* conf = CCConfiguration::sharedConfiguration();
  conf->getValues()->setObject(CCString::create("x"), "extra");
  // The old pointer is not used after the purge; conf is fetched again to reach the rebuilt
  // configuration.
  CCConfiguration::purgeConfiguration();
  conf = CCConfiguration::sharedConfiguration();
  EXPECT_EQ(conf->getValues()->objectForKey("extra"), nullptr);
  EXPECT_EQ(conf->getValues()->count(), 3u);
}

TEST(LogTest, PrefixAndNewline) {
  testsupport::LogCapture log;
  CCLog("value %d of %s", 3, "x");
  // The formatted text is wrapped with the engine prefix in front and a newline at the end.
  EXPECT_EQ(log.text(), "Canvas: value 3 of x\n");
}

TEST(LogTest, LongMessagesAreCutAt16383Characters) {
  const struct {
    size_t length, kept;
  } cases[] = {{16383, 16383}, {16384, 16383}, {20000, 16383}, {100, 100}};
  for (const auto& c : cases) {
    testsupport::LogCapture log;
    const std::string message(c.length, 'm');
    // Passing the text through %s keeps the 'm' characters from ever being read as format
    // directives.
    CCLog("%s", message.c_str());
    EXPECT_EQ(log.text(), "Canvas: " + std::string(c.kept, 'm') + "\n") << c.length;
  }
}
