// Bitmap-font description parsing and the configuration cache.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/base/CCPoolStack.h"
#include "engine/label_nodes/CCBMFontConfiguration.h"
#include "engine/platform/CCFileUtils.h"
#include "host/foundation/Bundle.h"

using namespace canvas;

namespace {

// Each test writes a font description into a fresh temporary folder that is set as the bundle's
// main path. It then loads that description either directly with CCBMFontConfiguration::create or
// through the name-keyed cache behind FNTConfigLoadFile, and checks the parsed header, glyphs,
// kernings and page image. SetUp pushes a pool onto the shared pool stack so that objects made by
// create() are held until TearDown purges it. The sample below mixes runs of spaces, a CRLF
// ending, a glyph line without xadvance, a repeated glyph id and a kerning with second=-1, so each
// parser edge case is hit by one file.
const char* kFont =
    "info face=\"Test\" size=16 bold=0 italic=0 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=18 base=14 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"glyphs.png\"\n"
    "chars count=4\n"
    "char id=65   x=1     y=2     width=8     height=10    xoffset=-1    yoffset=3     xadvance=9     "
    "page=0\r\n"
    "char id=66 x=10 y=2 width=7 height=10 xoffset=0 yoffset=3\n"
    "char id=67 x=20 y=0 width=5 height=5 xoffset=0 yoffset=0 xadvance=4\n"
    "char id=67 x=30 y=1 width=6 height=6 xoffset=2 yoffset=2 xadvance=7\n"
    "kernings count=2\n"
    "kerning first=65  second=86  amount=-2\n"
    "kerning first=66 second=-1 amount=3\n";

class BMFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pointing the main path at the temporary folder makes relative names such as fonts/test.fnt
    // resolve inside it.
    host::Bundle::setMainPath(dir.path().string());
    CCPoolStack::sharedPoolStack()->push();
    dir.write("fonts/test.fnt", kFont);
  }
  void TearDown() override {
    // Emptying the font cache is what lets the next test's FNTConfigLoadFile parse its own file
    // rather than get this test's configuration back.
    FNTConfigRemoveCache();
    CCPoolStack::purgePoolStack();
    CCFileUtils::purgeFileUtils();
    host::Bundle::setMainPath("");
  }
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(BMFontTest, ParsesEveryLineKind) {
  CCBMFontConfiguration* config = CCBMFontConfiguration::create("fonts/test.fnt");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->getCommonHeight(), 18);
  // padding=1,2,3,4 maps in order to top, right, bottom and left.
  EXPECT_EQ(config->getPadding().top, 1);
  EXPECT_EQ(config->getPadding().right, 2);
  EXPECT_EQ(config->getPadding().bottom, 3);
  EXPECT_EQ(config->getPadding().left, 4);
  // The page image is found next to the description file.
  EXPECT_EQ(config->getAtlasName(), dir.file("fonts/glyphs.png"));
  // The count line adds nothing; each id once.
  EXPECT_EQ(*config->getCharacterSet(), (std::set<unsigned int>{65, 66, 67}));

  // Despite the padded spacing and the CRLF ending, every field must still parse to its plain
  // value.
  const ccBMFontDef* a = config->definitionForChar(65);  // its line ends in "\r\n"
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->charID, 65u);
  EXPECT_TRUE(a->rect.equals(CCRectangle(1, 2, 8, 10)));
  EXPECT_EQ(a->xOffset, -1);
  EXPECT_EQ(a->yOffset, 3);
  EXPECT_EQ(a->xAdvance, 9);
  ASSERT_NE(config->definitionForChar(66), nullptr);
  EXPECT_EQ(config->definitionForChar(66)->xAdvance, 0);  // no "xadvance=" on its line
  ASSERT_NE(config->definitionForChar(67), nullptr);
  EXPECT_TRUE(config->definitionForChar(67)->rect.equals(CCRectangle(30, 1, 6, 6)));  // the later line
  // Id 68 has no char line, so the lookup gives null rather than a default glyph.
  EXPECT_EQ(config->definitionForChar(68), nullptr);

  // A kerning key packs the first id into the high 16 bits and the second into the low 16, for
  // example 65<<16 | 86 = 4259926.
  EXPECT_EQ(config->kerningAmountForKey((65u << 16) | 86u), -2);
  EXPECT_EQ(config->kerningAmountForKey((66u << 16) | 0xFFFFu), 3);  // second -1 in the low half
  // Keys are ordered pairs: the reversed pair 86,65 has no entry and reads as 0, the not-found
  // value.
  EXPECT_EQ(config->kerningAmountForKey((86u << 16) | 65u), 0);
}

TEST_F(BMFontTest, UnreadableFileCreatesNothing) {
  // A missing file and the empty name both give null, whether loaded directly or through the
  // cache.
  EXPECT_EQ(CCBMFontConfiguration::create("fonts/missing.fnt"), nullptr);
  EXPECT_EQ(FNTConfigLoadFile("fonts/missing.fnt"), nullptr);
  EXPECT_EQ(FNTConfigLoadFile(""), nullptr);
  // Nothing was cached for the failed name: once the file exists it loads.
  dir.write("fonts/missing.fnt", kFont);
  EXPECT_NE(FNTConfigLoadFile("fonts/missing.fnt"), nullptr);
}

TEST_F(BMFontTest, CacheKeepsOneConfigurationPerNameAsPassed) {
  CCBMFontConfiguration* first = FNTConfigLoadFile("fonts/test.fnt");
  ASSERT_NE(first, nullptr);
  // A second request with the same text returns the very same object.
  EXPECT_EQ(FNTConfigLoadFile("fonts/test.fnt"), first);
  const std::string absolute = dir.file("fonts/test.fnt");
  // The absolute spelling of the same file is a different cache key, so a second configuration is
  // parsed.
  CCBMFontConfiguration* other = FNTConfigLoadFile(absolute.c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);

  // A configuration still held elsewhere survives the purge; the next request parses again.
  first->retain();
  // The file is rewritten before the purge so that the later load can show it read the disk again.
  dir.write("fonts/test.fnt", "common lineHeight=30\n");
  FNTConfigRemoveCache();
  CCBMFontConfiguration* again = FNTConfigLoadFile("fonts/test.fnt");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->getCommonHeight(), 30);
  // first keeps its old parse: the purge only drops the cache's reference, and the extra retain
  // keeps first alive until the release below.
  EXPECT_EQ(first->getCommonHeight(), 18);
  first->release();
}

TEST_F(BMFontTest, PageImagesOutsideTheFontsFolderAreRefused) {
  dir.write("secret.png", "not for fonts");
  // Four spellings that leave fonts/: a parent hop, a hop hidden behind a subfolder, an absolute
  // path to the file, and a bare "..".
  for (const std::string& page : {std::string("../secret.png"), std::string("sub/../../secret.png"),
                                  dir.file("secret.png"), std::string("..")}) {
    testsupport::LogCapture log;
    dir.write("fonts/escape.fnt", "common lineHeight=18\npage id=0 file=\"" + page + "\"\n");
    CCBMFontConfiguration* config = CCBMFontConfiguration::create("fonts/escape.fnt");
    // The configuration is still created; only the page image is refused, which leaves the atlas
    // name empty and writes a log line.
    ASSERT_NE(config, nullptr) << page;
    EXPECT_EQ(config->getAtlasName(), "") << page;
    EXPECT_TRUE(log.contains("lies outside the folder")) << page;
  }
  dir.write("fonts/inside.fnt", "page id=0 file=\"pages/a.png\"\n");
  CCBMFontConfiguration* inside = CCBMFontConfiguration::create("fonts/inside.fnt");
  ASSERT_NE(inside, nullptr);
  // A subfolder below the description's folder is accepted and resolved against that folder.
  EXPECT_EQ(inside->getAtlasName(), dir.file("fonts/pages/a.png"));
}
