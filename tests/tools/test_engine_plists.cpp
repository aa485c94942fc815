// The engine's own property-list reading accepts the bundle's lists the way its sheet and particle
// loaders read them: everything arrives as text, converted with the text object's accessors.
#include <gtest/gtest.h>

#include <cmath>

#include "BundleFiles.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCPoolStack.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "host/foundation/Bundle.h"

using namespace bundletest;

namespace {

// Every test runs once per device folder from the instantiation below, so both folders must pass
// the same checks.
class EnginePlists : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    canvas::CCPoolStack::sharedPoolStack()->push();
    host::Bundle::setMainPath(kBundle);
    // The launch adds the device folder to the search path, as here.
    canvas::CCFileUtils::sharedFileUtils()->addSearchPath(GetParam());
  }
  void TearDown() override {
    canvas::CCFileUtils::purgeFileUtils();
    canvas::CCPoolStack::purgePoolStack();
    host::Bundle::setMainPath("");
  }
  // The dictionary returned belongs to the caller, so each test releases it once it is done.
  static canvas::CCDictionary* read(const std::string& name) {
    return canvas::CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(name);
  }
};

}  // namespace

TEST_P(EnginePlists, SheetsGiveFormatTwoFramesInsideTheirTexture) {
  unsigned frames = 0;
  for (const char* sheet : {"pc_work0", "pc_work1"}) {
    SCOPED_TRACE(sheet);
    canvas::CCDictionary* dict = read(std::string(sheet) + ".plist");
    ASSERT_NE(dict, nullptr);
    // dynamic_cast gives null both when a key is absent and when it holds something other than a
    // dictionary; the assert below stops on either case.
    auto* metadata = dynamic_cast<canvas::CCDictionary*>(dict->objectForKey("metadata"));
    auto* list = dynamic_cast<canvas::CCDictionary*>(dict->objectForKey("frames"));
    ASSERT_TRUE(metadata && list);
    EXPECT_EQ(metadata->valueForKey("format")->intValue(), 2);
    const std::string texture = metadata->valueForKey("textureFileName")->text();
    // The texture is found through the search path, so the device folder decides which image file
    // sets the bounds.
    const ImageSize size = imageFileSize(canvas::CCFileUtils::sharedFileUtils()->fullPathForFilename(texture));
    ASSERT_TRUE(size.ok()) << texture;
    for (canvas::CCDictElement* e : *list) {
      auto* frame = dynamic_cast<canvas::CCDictionary*>(e->getObject());
      ASSERT_NE(frame, nullptr) << e->getStringKey();
      const canvas::CCRectangle r = canvas::ccRectangleFromString(frame->valueForKey("frame")->text());
      // A frame must lie wholly inside its texture. In a 1024-wide texture, a frame at x 1000 with
      // width 30 ends at 1030 and fails.
      EXPECT_TRUE(r.size.width > 0 && r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= size.width &&
                  r.origin.y + r.size.height <= size.height)
          << e->getStringKey();
      EXPECT_FALSE(frame->valueForKey("rotated")->boolValue()) << e->getStringKey();
      // Frames are neither rotated nor trimmed, so each one's source size must equal its frame
      // size.
      const canvas::CCExtent source = canvas::ccExtentFromString(frame->valueForKey("sourceSize")->text());
      EXPECT_EQ(source.width, r.size.width);
      EXPECT_EQ(source.height, r.size.height);
      ++frames;
    }
    dict->release();
  }
  // The count covers both sheets together: 159 + 38 = 197 frames.
  EXPECT_EQ(frames, 159u + 38u);
}

TEST_P(EnginePlists, ParticleListsReadAsTheEmitterReadsThem) {
  for (const auto& row : readManifest()) {
    if (row.kind != "particles") continue;
    SCOPED_TRACE(row.name);
    canvas::CCDictionary* dict = read(row.name);
    ASSERT_NE(dict, nullptr);
    EXPECT_GT(dict->valueForKey("maxParticles")->intValue(), 0);
    EXPECT_EQ(dict->valueForKey("duration")->floatValue(), -1.0f);
    EXPECT_EQ(dict->valueForKey("emitterType")->intValue(), 0);
    EXPECT_GT(dict->valueForKey("particleLifespan")->floatValue(), 0.0f);
    EXPECT_EQ(dict->valueForKey("blendFuncDestination")->intValue(), 771);
    EXPECT_FALSE(dict->valueForKey("rotationIsDir")->boolValue());
    const std::string texture = dict->valueForKey("textureFileName")->text();
    // An empty full path means the named texture was not found on any search path.
    EXPECT_FALSE(canvas::CCFileUtils::sharedFileUtils()->fullPathForFilename(texture).empty());
    dict->release();
  }
}

TEST_P(EnginePlists, ConfigurationValuesAreText) {
  canvas::CCDictionary* dict = read("configuration.plist");
  ASSERT_NE(dict, nullptr);
  // Each key must hold a text object rather than a number or another type, because the check is a
  // dynamic_cast to CCString.
  for (const char* key : {"FLURRY_APP_ID", "CHARTBOOST_ID", "CHARTBOOST_SIGNATURE", "APP_ID", "APP_TITLE"})
    EXPECT_NE(dynamic_cast<canvas::CCString*>(dict->objectForKey(key)), nullptr) << key;
  EXPECT_EQ(dict->valueForKey("APP_ID")->text(), "1000000001");
  dict->release();
}

INSTANTIATE_TEST_SUITE_P(DeviceFolders, EnginePlists, ::testing::Values("iphone", "ipad"));
