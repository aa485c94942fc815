// The texture cache: one texture per full path, loaders chosen by name, reference counts,
// dropping unused textures and keyed in-memory images.
#include <gtest/gtest.h>

#include "CczFile.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TextureGL.h"
#include "engine/platform/CCImage.h"
#include "engine/sprites/CCSprite.h"
#include "host/foundation/Bundle.h"
#include "host/image/ImageCodec.h"

using namespace canvas;
using texturetest::GLTest;

namespace {

class TextureCacheTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    // Relative names given to the cache now resolve inside the temporary directory.
    host::Bundle::setMainPath(dir.path().string());
    // The 2 x 2 image is red, green, blue, white in row order.
    const unsigned char rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string png;
    host::ImageCodec::encodePng(rgba, 2, 2, 4, png);
    dir.write("a.png", png);
    // The same PNG under an upper-case name lets the test check that loader choice does not depend
    // on the case of the extension.
    dir.write("B.PNG", png);
    // The name says PNG but the bytes cannot be decoded, so loading must fail.
    dir.write("junk.png", "not a png");
    // A 1 x 1 RGBA 8888 PVR inside a CCZ container (level padded to 2 x 2 blocks).
    std::string pvr(52, '\0');
    // Writes v as four little-endian bytes starting at byte offset at.
    auto put = [&pvr](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) pvr[at + i] = static_cast<char>(v >> (8 * i));
    };
    put(4, 1), put(8, 1), put(16, 0x12), put(20, 16);
    pvr.replace(44, 4, "PVR!");
    // 16 bytes of pixel data make 2 x 2 pixels at 4 bytes each.
    pvr += std::string(16, '\x7f');
    dir.write("sheet.pvr.ccz", testsupport::cczFile(pvr));
    // The file exists but its contents cannot be loaded, so the cache must return null.
    dir.write("e.pkm", "PKM 10");
  }
  void TearDown() override {
    GLTest::TearDown();
    // Resets the main path so that later tests do not resolve names into the removed directory.
    host::Bundle::setMainPath("");
  }
  CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(TextureCacheTest, OneTexturePerFullPath) {
  CCTexture2D* a = cache()->addImage("a.png");
  ASSERT_NE(a, nullptr);
  // The cache holds the only reference, and addImage hands back a pointer the caller does not own.
  EXPECT_EQ(a->retainCount(), 1u);
  EXPECT_EQ(cache()->addImage("a.png"), a);
  // The relative and the full path give the same texture, and no reference is added.
  EXPECT_EQ(cache()->addImage(dir.file("a.png").c_str()), a);
  EXPECT_EQ(a->retainCount(), 1u);
  EXPECT_EQ(cache()->textureForKey("a.png"), a);
  EXPECT_TRUE(a->hasPremultipliedAlpha());
  drawTexture(a->getName());
  // Texel (1, 0) of the 2 x 2 image is the second pixel, which is green.
  EXPECT_TRUE(texelNear(1, 0, 2, 2, {0, 255, 0, 255}));
}

TEST_F(TextureCacheTest, LoadersAreChosenByName) {
  EXPECT_NE(cache()->addImage("B.PNG"), nullptr);
  CCTexture2D* sheet = cache()->addImage("sheet.pvr.ccz");
  ASSERT_NE(sheet, nullptr);
  EXPECT_FLOAT_EQ(sheet->getMaxS(), 1.0f);  // made by the PVR path
  EXPECT_EQ(sheet->getPixelsWide(), 1u);
  EXPECT_EQ(cache()->addImage("sheet.pvr.ccz"), sheet);
  // Popping drains the autoreleased reference, and the push puts back a pool for the rest of the
  // test.
  CCPoolStack::sharedPoolStack()->pop();  // the PVR path autoreleased its creation reference
  CCPoolStack::sharedPoolStack()->push();
  // Once the pool is drained, only the cache's reference remains.
  EXPECT_EQ(sheet->retainCount(), 1u);
  // Each failed name, including the empty one, must leave no entry behind.
  for (const char* missing : {"e.pkm", "junk.png", "missing.png", ""}) {
    EXPECT_EQ(cache()->addImage(missing), nullptr) << missing;
    EXPECT_EQ(cache()->textureForKey(missing), nullptr) << missing;
  }
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndReloaded) {
  CCTexture2D* kept = cache()->addImage("a.png");
  // The extra reference raises the count above the cache's own, which is what keeps this texture
  // through removeUnusedTextures.
  kept->retain();  // as a sprite would
  CCTexture2D* dropped = cache()->addImage("B.PNG");
  ASSERT_NE(dropped, nullptr);
  cache()->removeUnusedTextures();
  EXPECT_EQ(cache()->textureForKey("a.png"), kept);
  EXPECT_EQ(cache()->textureForKey("B.PNG"), nullptr);
  EXPECT_NE(cache()->addImage("B.PNG"), nullptr);
  // Removing a key that was never loaded, or a null key, must do nothing.
  cache()->removeTextureForKey("never-loaded.png");
  cache()->removeTextureForKey(nullptr);
  EXPECT_NE(cache()->textureForKey("B.PNG"), nullptr);
  cache()->removeTextureForKey("B.PNG");
  EXPECT_EQ(cache()->textureForKey("B.PNG"), nullptr);
  // Purging drops the cache's reference; the one taken at the top of the test remains.
  CCTextureCache::purgeSharedTextureCache();
  EXPECT_EQ(kept->retainCount(), 1u);  // still held by its user
  kept->release();
}

TEST_F(TextureCacheTest, KeyedImages) {
  // Not autoreleased, because the pool pops below would free it while it is still needed for the
  // unkeyed call.
  auto* image = new CCImage();  // released at the end (outlives the pool pops below)
  const unsigned char px[4] = {1, 2, 3, 4};
  ASSERT_TRUE(image->initWithImageData(px, 4, kCCImageFormatRawData, 1, 1, 8));
  CCTexture2D* keyed = cache()->addImageWithKey(image, "cc_2x2_white_image");
  ASSERT_NE(keyed, nullptr);
  // Draining the pool leaves only the cache's reference on the keyed texture.
  CCPoolStack::sharedPoolStack()->pop();
  CCPoolStack::sharedPoolStack()->push();
  EXPECT_EQ(keyed->retainCount(), 1u);
  auto* other = new CCImage();
  other->autorelease();
  // An existing key returns the cached texture, and the new image is not used.
  EXPECT_EQ(cache()->addImageWithKey(other, "cc_2x2_white_image"), keyed);  // image ignored

  // A texture that cannot be made is not cached and not returned.
  const int max = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
  // One row of max + 1 RGBA pixels is one pixel wider than the device allows.
  std::vector<unsigned char> row(size_t(max + 1) * 4, 255);
  auto* huge = new CCImage();
  huge->autorelease();
  ASSERT_TRUE(huge->initWithImageData(row.data(), static_cast<long>(row.size()), kCCImageFormatRawData, max + 1, 1, 8));
  EXPECT_EQ(cache()->addImageWithKey(huge, "huge"), nullptr);
  EXPECT_EQ(cache()->textureForKey("huge"), nullptr);

  // Without a key the caller owns a new texture each time.
  CCTexture2D* loose = cache()->addImageWithKey(image, nullptr);
  ASSERT_NE(loose, nullptr);
  EXPECT_NE(loose, keyed);
  EXPECT_EQ(loose->retainCount(), 1u);
  loose->release();
  image->release();
}

TEST_F(TextureCacheTest, MissingAndUnreadableFilesAreNamedOnceEach) {
  const unsigned char rgba[4 * 64] = {};
  std::string png;
  ASSERT_TRUE(host::ImageCodec::encodePng(rgba, 8, 8, 4, png));
  // Half of a valid PNG gives a truncated file that exists but cannot be decoded.
  dir.write("cut.png", png.substr(0, png.size() / 2));
  dir.write("emptied.png", "");
  testsupport::LogCapture log;
  // Three rounds over the same names still yield one log line per name.
  for (int i = 0; i < 3; ++i)
    for (const char* name : {"absent-picture.png", "cut.png", "emptied.png", "absent-sheet.pvr.ccz"})
      EXPECT_EQ(cache()->addImage(name), nullptr) << name;
  // Missing files are named as they were given, while files that exist but cannot be read are
  // named by their full path.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "Canvas: CCTextureCache: no image file \"absent-picture.png\"",
                             "Canvas: CCTextureCache: the image file \"" + dir.file("cut.png") + "\" cannot be read",
                             "Canvas: CCTextureCache: the image file \"" + dir.file("emptied.png") + "\" cannot be read",
                             "Canvas: CCTextureCache: no image file \"absent-sheet.pvr.ccz\"",
                         }));
  // A sprite of a missing picture is said by the same line.
  EXPECT_EQ(CCSprite::create("absent-picture.png"), nullptr);
  // Creating the sprite goes through the same failure, and no fifth line is logged.
  EXPECT_EQ(log.lines().size(), 4u);
}
