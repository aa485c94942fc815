// Sprite frames and the frame cache: sheets in formats 0 to 3, texture look-up beside the sheet,
// loading once until purged, first definition wins, aliases, pixel and point geometry; and the
// director's purge on a memory warning.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SpriteSheetFixture.h"
#include "engine/label_nodes/CCBMFontConfiguration.h"
#include "host/foundation/Bundle.h"

using namespace canvas;
using enginetest::SpriteSheetTest;

namespace {

struct FrameCacheTest : SpriteSheetTest {
  // A sheet property list from a frames body and a metadata body (either may be empty).
  std::string writeSheet(const std::string& name, const std::string& frames, const std::string& metadata) {
    // The frames dict is closed here rather than at the end, so the optional metadata dict lands
    // as a sibling key of frames inside the root dict, and the return closes the root; an empty
    // frames body gives a sheet with no frames at all.
    std::string body = "<plist><dict><key>frames</key><dict>" + frames + "</dict>";
    if (!metadata.empty()) body += "<key>metadata</key><dict>" + metadata + "</dict>";
    // The tests hand this result straight to addSpriteFramesWithFile, so it is the path of the
    // written sheet inside the fixture's dir.
    return dir.write(name, body + "</dict></plist>");
  }
  // Copies the fixture's sheet image under a new name so a sheet can find a texture beside it;
  // overwrite_existing lets a target be written again without copy_file failing.
  void copySheetImage(const std::string& to) {
    std::filesystem::copy_file(dir.file("art/sheet.png"), dir.file(to),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

}  // namespace

// The expected rects, offsets and sizes are the ones stored in the sheet that loadSheet reads; the
// trim frame's texture is that sheet's image, 64 pixels wide.
TEST_F(FrameCacheTest, SheetFramesCarryRectRotationAndTrim) {
  loadSheet();
  CCSpriteFrame* rot = frames()->spriteFrameByName("rot.png");
  ASSERT_NE(rot, nullptr);
  EXPECT_TRUE(rot->isRotated());
  EXPECT_TRUE(rot->getRect().equals(CCRectangle(16, 0, 16, 8)));
  CCSpriteFrame* trim = frames()->spriteFrameByName("trim.png");
  ASSERT_NE(trim, nullptr);
  EXPECT_FALSE(trim->isRotated());
  EXPECT_EQ(trim->getOffset().x, 4);
  EXPECT_EQ(trim->getOffset().y, -2);
  EXPECT_EQ(trim->getOriginalSize().width, 24);
  ASSERT_NE(trim->getTexture(), nullptr);
  EXPECT_EQ(trim->getTexture()->getPixelsWide(), 64u);
  // An unknown name gives null from the cache and from the sprite factory alike, with no
  // placeholder frame or sprite.
  EXPECT_EQ(frames()->spriteFrameByName("missing.png"), nullptr);
  EXPECT_EQ(CCSprite::createWithSpriteFrameName("missing.png"), nullptr);
}

TEST_F(FrameCacheTest, ASheetLoadsOnceUntilThePurge) {
  loadSheet();
  CCSpriteFrame* first = frames()->spriteFrameByName("half.png");
  // Retaining keeps the first frame alive through the purge, so the frame built after it cannot
  // reuse its address and the inequality check compares two live objects; the release at the end
  // balances it.
  first->retain();
  // The second load of the same file is skipped, which is why the lookup still returns the very
  // same frame object.
  loadSheet();
  EXPECT_EQ(frames()->spriteFrameByName("half.png"), first);
  // The purge empties the shared cache, including its record of which sheets were loaded.
  CCSpriteFrameCache::purgeSharedSpriteFrameCache();
  EXPECT_EQ(frames()->spriteFrameByName("half.png"), nullptr);
  // With the loaded mark gone, this load parses the sheet again and builds new frame objects.
  loadSheet();
  CCSpriteFrame* again = frames()->spriteFrameByName("half.png");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  first->release();
}

// With no metadata the sheet is read as format 0, using the plain keys x, y, width, height,
// offsetX, offsetY, originalWidth and originalHeight, and the texture is sought as the PNG with
// the sheet's own name.
TEST_F(FrameCacheTest, FormatZeroWithoutMetadataTakesThePngOfTheSameName) {
  const std::string plist =
      writeSheet("art/plain.plist",
                 "<key>a</key><dict><key>x</key><real>2</real><key>y</key><real>3</real>"
                 "<key>width</key><real>10</real><key>height</key><real>20</real>"
                 "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-1</real>"
                 "<key>originalWidth</key><integer>-40</integer>"
                 "<key>originalHeight</key><integer>30</integer></dict>",
                 "");
  frames()->addSpriteFramesWithFile(plist.c_str());
  EXPECT_EQ(frames()->spriteFrameByName("a"), nullptr);  // no plain.png yet: nothing, not marked loaded
  // After the image appears, loading the same path works because the earlier failed attempt was
  // never recorded as loaded.
  copySheetImage("art/plain.png");
  frames()->addSpriteFramesWithFile(plist.c_str());
  CCSpriteFrame* a = frames()->spriteFrameByName("a");
  ASSERT_NE(a, nullptr);
  // The rect is taken straight from x, y, width and height: (2, 3, 10, 20).
  EXPECT_TRUE(a->getRect().equals(CCRectangle(2, 3, 10, 20)));
  EXPECT_EQ(a->getOffset().x, 1.5f);
  EXPECT_EQ(a->getOffset().y, -1);
  // originalWidth is stored as -40 but read back as 40, so the original size keeps the absolute
  // value of each dimension.
  EXPECT_EQ(a->getOriginalSize().width, 40);
  EXPECT_EQ(a->getOriginalSize().height, 30);
}

TEST_F(FrameCacheTest, FormatThreeAliasesAndFirstDefinitionWins) {
  // The image is copied before loading, since the sheet looks for three.png beside three.plist.
  copySheetImage("art/three.png");
  const std::string three = writeSheet(
      "art/three.plist",
      "<key>hero</key><dict><key>spriteSize</key><string>{10,12}</string><key>spriteOffset</key>"
      "<string>{1,2}</string><key>spriteSourceSize</key><string>{14,16}</string><key>textureRect</key>"
      "<string>{{4,5},{99,99}}</string><key>textureRotated</key><true/><key>aliases</key><array>"
      "<string>hero-alias</string><string>half.png</string></array></dict>"
      "<key>half.png</key><dict><key>spriteSize</key><string>{1,1}</string></dict>",
      "<key>format</key><integer>3</integer>");
  // Loading the fixture's sheet first puts its own "half.png" frame into the cache before the
  // second sheet names it again.
  loadSheet();
  frames()->addSpriteFramesWithFile(three.c_str());
  // An alias resolves to the same frame object as the frame's own name, not to a copy.
  CCSpriteFrame* hero = frames()->spriteFrameByName("hero-alias");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero, frames()->spriteFrameByName("hero"));
  EXPECT_TRUE(hero->getRect().equals(CCRectangle(4, 5, 10, 12)));  // origin of textureRect, spriteSize
  EXPECT_TRUE(hero->isRotated());
  // The offset comes from spriteOffset {1,2} and the original size from spriteSourceSize {14,16},
  // giving y 2 and height 16.
  EXPECT_EQ(hero->getOffset().y, 2);
  EXPECT_EQ(hero->getOriginalSize().height, 16);
  // "half.png" is a frame of the first sheet and an alias in the second: the frame is found first,
  // and the second sheet's own "half.png" was skipped.
  EXPECT_EQ(frames()->spriteFrameByName("half.png")->getRect().size.width, 16);
}

// Dictionaries are fed in directly with an explicit texture, so no file is read and no texture is
// looked up beside a sheet.
TEST_F(FrameCacheTest, FormatsOneAndUnknownFromDictionaries) {
  // The texture comes from the shared texture cache, keyed by the sheet image's path.
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(dir.file("art/sheet.png").c_str());
  ASSERT_NE(texture, nullptr);
  // Every value is a string, including rotated as "true" and the format number, so the cache must
  // parse them all from text.
  auto sheet = [](const char* format, const char* name) {
    CCDictionary* frame = CCDictionary::create();
    frame->setObject(CCString::create("{{1,2},{3,4}}"), "frame");
    frame->setObject(CCString::create("{5,6}"), "offset");
    frame->setObject(CCString::create("{7,8}"), "sourceSize");
    frame->setObject(CCString::create("true"), "rotated");
    CCDictionary* framesDict = CCDictionary::create();
    framesDict->setObject(frame, name);
    CCDictionary* metadata = CCDictionary::create();
    metadata->setObject(CCString::create(format), "format");
    CCDictionary* root = CCDictionary::create();
    root->setObject(framesDict, "frames");
    root->setObject(metadata, "metadata");
    return root;
  };
  frames()->addSpriteFramesWithDictionary(sheet("1", "one"), texture);
  // Format "4" is unknown, so this sheet contributes no frames.
  frames()->addSpriteFramesWithDictionary(sheet("4", "four"), texture);
  CCSpriteFrame* one = frames()->spriteFrameByName("one");
  ASSERT_NE(one, nullptr);
  EXPECT_FALSE(one->isRotated());  // format 1 has no rotation
  // The rect is parsed from the frame string {{1,2},{3,4}} and the original size from sourceSize
  // {7,8}, hence height 8.
  EXPECT_TRUE(one->getRect().equals(CCRectangle(1, 2, 3, 4)));
  EXPECT_EQ(one->getOriginalSize().height, 8);
  EXPECT_EQ(frames()->spriteFrameByName("four"), nullptr);
}

TEST_F(FrameCacheTest, PointGeometryFollowsTheContentScaleFactor) {
  // The factor is 2 only while the frame is made; resetting it before the checks shows the point
  // values were fixed at creation.
  director()->setContentScaleFactor(2);
  CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(nullptr, CCRectangle(10, 20, 100, 50), false,
                                                          CCPoint(4, -6), CCExtent(120, 60));
  director()->setContentScaleFactor(1);
  // Points are pixels divided by the factor: (10, 20, 100, 50) becomes (5, 10, 50, 25), offset y
  // -6 becomes -3 and original width 120 becomes 60.
  EXPECT_TRUE(frame->getRect().equals(CCRectangle(5, 10, 50, 25)));
  EXPECT_TRUE(frame->getRectInPixels().equals(CCRectangle(10, 20, 100, 50)));
  EXPECT_EQ(frame->getOffset().y, -3);
  EXPECT_EQ(frame->getOriginalSize().width, 60);
}

TEST_F(FrameCacheTest, FileNameFramesLoadThroughTheTextureCacheAndCopiesKeepEverything) {
  const std::string png = dir.file("art/sheet.png");
  CCSpriteFrame* frame = new CCSpriteFrame();
  // Only a file name is given, yet getTexture returns the texture the shared texture cache holds
  // under that path, and a second call returns the same object.
  frame->initWithTextureFilename(png.c_str(), CCRectangle(0, 0, 8, 8), true, CCPoint(1, 1), CCExtent(8, 8));
  CCTexture2D* texture = frame->getTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture, CCTextureCache::sharedTextureCache()->textureForKey(png.c_str()));
  EXPECT_EQ(frame->getTexture(), texture);

  // Setting the texture the frame already has must leave it usable for the copy below.
  frame->setTexture(texture);
  // The copy keeps texture, file name, rotation and pixel rect; the test releases it, so copy
  // hands back an object the caller owns.
  CCSpriteFrame* copy = static_cast<CCSpriteFrame*>(frame->copy());
  EXPECT_EQ(copy->getTexture(), texture);
  EXPECT_EQ(copy->getTextureFilename(), png);
  EXPECT_TRUE(copy->isRotated());
  EXPECT_TRUE(copy->getRectInPixels().equals(frame->getRectInPixels()));
  copy->release();
  frame->release();
  EXPECT_EQ(CCAnimationCache::sharedAnimationCache()->animationByName("walk"), nullptr);
}

TEST_F(FrameCacheTest, MissingSheetsAndFramesAreNamedOnceEach) {
  dir.write("broken.plist", "<plist><dict>");  // cut short
  // Log lines are collected only from here on, so the fixture's own setup cannot add to the
  // expected list.
  testsupport::LogCapture log;
  // Three rounds mean a message written on every failure would appear three times; the expected
  // list holds each once.
  for (int i = 0; i < 3; ++i) {
    frames()->addSpriteFramesWithFile("absent-sheet.plist");
    frames()->addSpriteFramesWithFile(dir.file("broken.plist").c_str());
    EXPECT_EQ(CCSprite::createWithSpriteFrameName("absent-frame.png"), nullptr);
    auto* sprite = new CCSprite();
    // The init path fails for the same missing name, and it shares the single CCSprite line with
    // the factory call.
    EXPECT_FALSE(sprite->initWithSpriteFrameName("absent-frame.png"));
    sprite->release();
  }
  // Order follows the first round: missing sheet, unreadable sheet named by its full path, then
  // the missing frame.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "Canvas: CCSpriteFrameCache: no sprite sheet \"absent-sheet.plist\"",
                             "Canvas: CCSpriteFrameCache: the sprite sheet \"" + dir.file("broken.plist") +
                                 "\" cannot be read",
                             "Canvas: CCSprite: no sprite frame named \"absent-frame.png\"",
                         }));
}

TEST_F(FrameCacheTest, AMemoryWarningDropsFramesUnusedTexturesAndFontConfigurations) {
  // The main bundle path points at the fixture's dir so the relative name "font.fnt" resolves
  // there; it is reset at the end.
  host::Bundle::setMainPath(dir.path().string());
  loadSheet();
  const std::string sheetTexture = dir.file("art/sheet.png");
  ASSERT_NE(CCTextureCache::sharedTextureCache()->textureForKey(sheetTexture.c_str()), nullptr);
  // A texture a sprite still shows survives; one nothing holds goes.
  copySheetImage("shown.png");
  copySheetImage("unused.png");
  // The retained sprite is a holder of shown.png's texture besides the cache, so the purge must
  // keep it.
  CCSprite* shown = CCSprite::create(dir.file("shown.png").c_str());
  ASSERT_NE(shown, nullptr);
  shown->retain();
  // unused.png is held by the texture cache alone.
  ASSERT_NE(CCTextureCache::sharedTextureCache()->addImage(dir.file("unused.png").c_str()), nullptr);
  // A one-line font file is enough to give a configuration object to track.
  dir.write("font.fnt", "common lineHeight=18\n");
  CCBMFontConfiguration* font = FNTConfigLoadFile("font.fnt");
  ASSERT_NE(font, nullptr);
  // Retaining keeps the old configuration alive, so the reloaded one cannot take its address and
  // the inequality check is meaningful.
  font->retain();

  // A single purge call drops sprite frames, textures nothing else holds and font configurations.
  director()->purgeCachedData();
  EXPECT_EQ(frames()->spriteFrameByName("half.png"), nullptr);
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(sheetTexture.c_str()), nullptr)
      << "the sheet's texture was held only by its frames";
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(dir.file("unused.png").c_str()), nullptr);
  // The texture a sprite still shows stays in the cache as the same object.
  EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(dir.file("shown.png").c_str()),
            shown->getTexture());
  CCBMFontConfiguration* again = FNTConfigLoadFile("font.fnt");
  EXPECT_NE(again, font) << "the font configurations were dropped and read again";
  font->release();
  shown->release();
  // Clears the configuration that was read again, so no cache entry outlives this test.
  FNTConfigRemoveCache();
  host::Bundle::setMainPath("");
}
