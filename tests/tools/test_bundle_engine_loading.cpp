// The generated bundle read through the engine itself: in each device folder both sheets load
// into the sprite-frame cache with every listed frame, and every listed image file becomes a
// texture through the texture cache.
#include <gtest/gtest.h>

#include "../engine/SceneKitFixture.h"
#include "BundleFiles.h"
#include "engine/canvas.h"
#include "host/foundation/Bundle.h"

using namespace bundletest;
using namespace canvas;

namespace {

struct BundleEngineLoading : enginetest::SceneKitTest {
  void SetUp() override {
    host::Bundle::setMainPath(kBundle);
    openView(32, 32, true);
  }
  void TearDown() override {
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCFileUtils::purgeFileUtils();
    host::Bundle::setMainPath("");
  }
};

}  // namespace

TEST_F(BundleEngineLoading, SheetsFramesAndImagesLoadInBothDeviceFolders) {
  const std::vector<ManifestRow> rows = readManifest();
  ASSERT_FALSE(rows.empty());
  for (const char* device : kDevices) {
    SCOPED_TRACE(device);
    CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(device) + "/", ""});
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("pc_work0.plist");
    frames->addSpriteFramesWithFile("pc_work1.plist");
    int checked = 0;
    for (const ManifestRow& row : rows) {
      if (row.kind == "frame" || row.kind == "file+frame") {
        EXPECT_NE(frames->spriteFrameByName(row.name.c_str()), nullptr) << "frame " << row.name;
        ++checked;
      }
      if (row.kind == "file" || row.kind == "file+frame") {
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(row.name.c_str());
        EXPECT_NE(texture, nullptr) << "image " << row.name;
        ++checked;
      }
    }
    EXPECT_GT(checked, 0);
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
  }
}
