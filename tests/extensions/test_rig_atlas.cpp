// The texture atlas reader: pages, regions, their texture coordinates, and malformed files.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "extensions/rig/Rig.h"
#include "test_rig_hooks.h"

namespace {

// This text starts with a blank line and uses CRLF line ends in the first page header and LF
// after. A blank line separates the two pages. "turned" has both split and pad, while "other" has
// split only.
const char* const kTwoPages =
    "\r\n"
    "first.png\r\n"
    "format: RGBA8888\r\n"
    "filter: MipMap,Linear\r\n"
    "repeat: y\r\n"
    "plain\n"
    "  rotate: false\n"
    "  xy: 10, 20\n"
    "  size: 100, 50\n"
    "  orig: 110, 60\n"
    "  offset: 4, 6\n"
    "  index: -1\n"
    "turned\n"
    "  rotate: true\n"
    "  xy: 10, 20\n"
    "  size: 100, 50\n"
    "  split: 1, 2, 3, 4\n"
    "  pad: 5, 6, 7, 8\n"
    "  orig: 100, 50\n"
    "  offset: 0, 0\n"
    "  index: 12\n"
    "\n"
    "second.png\n"
    "format: RGB565\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "other\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 8, 8\n"
    "  split: 1, 1, 1, 1\n"
    "  orig: 8, 8\n"
    "  offset: 0, 0\n"
    "  index: 3";  // no final line feed

// Passes the length with the text. The default folder "art" makes page images "art/<name>".
RigAtlas* read(const std::string& text, const char* directory = "art") {
  return rigAtlasRead(text.data(), static_cast<int>(text.size()), directory);
}

}  // namespace

TEST(RigAtlas, ReadsPagesAndRegions) {
  // The texture list is static and shared by every test, so each test clears it before checking.
  rigtest::createdTextures().clear();
  RigAtlas* atlas = read(kTwoPages);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(rigtest::createdTextures(), (std::vector<std::string>{"art/first.png", "art/second.png"}));

  RigAtlasPage* first = atlas->pages;
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->name, "first.png");
  EXPECT_EQ(first->format, RIG_ATLAS_RGBA8888);
  EXPECT_EQ(first->minFilter, RIG_ATLAS_MIPMAP_LINEAR_LINEAR);
  EXPECT_EQ(first->magFilter, RIG_ATLAS_LINEAR);
  EXPECT_EQ(first->uWrap, 1);
  EXPECT_EQ(first->vWrap, 2);
  // 256 is the hooks' size for any image path not in pageSizes, so the texture coordinates below
  // divide by 256.
  EXPECT_EQ(first->width, 256);
  RigAtlasPage* second = first->next;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->format, RIG_ATLAS_RGB565);
  EXPECT_EQ(second->minFilter, RIG_ATLAS_LINEAR);
  EXPECT_EQ(second->uWrap, 0);
  EXPECT_EQ(second->vWrap, 0);
  EXPECT_EQ(second->next, nullptr);

  RigAtlasRegion* plain = rigAtlasFindRegion(atlas, "plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->page, first);
  EXPECT_EQ(plain->x, 10);
  EXPECT_EQ(plain->y, 20);
  EXPECT_EQ(plain->width, 100);
  EXPECT_EQ(plain->height, 50);
  // Coordinates are pixel edges over the page size: u = 10/256, v = 20/256, u2 = (10+100)/256, and
  // v2 = (20+50)/256.
  EXPECT_FLOAT_EQ(plain->u, 10 / 256.0f);
  EXPECT_FLOAT_EQ(plain->v, 20 / 256.0f);
  EXPECT_FLOAT_EQ(plain->u2, 110 / 256.0f);
  EXPECT_FLOAT_EQ(plain->v2, 70 / 256.0f);
  EXPECT_EQ(plain->origWidth, 110);
  EXPECT_EQ(plain->origHeight, 60);
  EXPECT_EQ(plain->offsetX, 4);
  EXPECT_EQ(plain->offsetY, 6);
  EXPECT_EQ(plain->index, -1);
  // A region without split or pad lines has neither array.
  EXPECT_EQ(plain->splits, nullptr);
  EXPECT_EQ(plain->pads, nullptr);

  RigAtlasRegion* turned = rigAtlasFindRegion(atlas, "turned");
  ASSERT_NE(turned, nullptr);
  EXPECT_TRUE(turned->rotate);
  // For a rotated region, width and height swap in the far corner: u2 = (10+50)/256 and v2 =
  // (20+100)/256.
  EXPECT_FLOAT_EQ(turned->u2, 60 / 256.0f);
  EXPECT_FLOAT_EQ(turned->v2, 120 / 256.0f);
  ASSERT_NE(turned->splits, nullptr);
  ASSERT_NE(turned->pads, nullptr);
  EXPECT_EQ(std::vector<int>(turned->splits, turned->splits + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<int>(turned->pads, turned->pads + 4), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(turned->index, 12);

  RigAtlasRegion* other = rigAtlasFindRegion(atlas, "other");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->page, second);
  ASSERT_NE(other->splits, nullptr);
  // A split line alone leaves pads unset.
  EXPECT_EQ(other->pads, nullptr);
  EXPECT_EQ(other->origWidth, 8);
  EXPECT_EQ(other->index, 3);

  // Region lookup is case-sensitive.
  EXPECT_EQ(rigAtlasFindRegion(atlas, "Plain"), nullptr);
  rigAtlasDispose(atlas);
  // Disposing the atlas released every page texture the read created.
  EXPECT_EQ(rigtest::liveTextures(), 0);
}

TEST(RigAtlas, NameTablesMatchByPrefixFromTheLast) {
  struct Case {
    const char* filter;
    int min, mag;
  } cases[] = {
      {"MipMap,Linear", 6, 1}, {"Linear,Linear", 1, 1}, {"Nearest,Nearest", 0, 0},
      {"MipMapNearestNearest,Linear", 3, 1}, {"Bogus,Linear", -1, 1},
  };
  for (const Case& c : cases) {
    std::string text = std::string("p.png\nformat: RGBA\nfilter: ") + c.filter + "\nrepeat: xy\n";
    RigAtlas* atlas = read(text);
    ASSERT_NE(atlas, nullptr) << c.filter;
    EXPECT_EQ(atlas->pages->format, RIG_ATLAS_RGBA8888);  // "RGBA" is a leading part of the last match
    EXPECT_EQ(atlas->pages->minFilter, c.min) << c.filter;
    EXPECT_EQ(atlas->pages->magFilter, c.mag) << c.filter;
    EXPECT_EQ(atlas->pages->uWrap, 2);  // "xy" counts as "x"
    EXPECT_EQ(atlas->pages->vWrap, 1);
    rigAtlasDispose(atlas);
  }
}

TEST(RigAtlas, MalformedFilesFailAndReleaseEverything) {
  const std::string page = "p.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  // Each text fails at a different point, some after the page texture exists. The live count must
  // still be back to 0 after every one.
  const std::string cases[] = {
      "p.png\nformat RGBA8888\nfilter: Linear,Linear\nrepeat: none\n",       // value line without colon
      "p.png\nformat: RGBA8888\nfilter: Linear\nrepeat: none\n",             // tuple without comma
      page + "r\nrotate: false\nxy: 1, 2, 3\nsize: 1, 1\norig: 1, 1\noffset: 0, 0\nindex: 0\n",
      page + "r\nrotate: false\nxy: 1, 2\nsize: 1, 1, 1\norig: 1, 1\noffset: 0, 0\nindex: 0\n",
      page + "r\nrotate: false\nxy: 1, 2\nsize: 1, 1\norig: 1, 1\noffset: 0, 0\n",  // no index line
      page + "r\nrotate: false\nxy: 1, 2\nsize: 1, 1\norig 1\n",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(read(text), nullptr) << text;
    EXPECT_EQ(rigtest::liveTextures(), 0) << text;
  }
}

TEST(RigAtlas, NumbersKeepAllTheirDigits) {
  RigAtlas* atlas = read(
      "p.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
      "r\nrotate: false\nxy: 125, 30\nsize: 64, 128\norig: 64, 128\noffset: 10, 20\nindex: 15 trailing\n");
  ASSERT_NE(atlas, nullptr);
  // regions points at the first region read.
  RigAtlasRegion* r = atlas->regions;
  EXPECT_EQ(r->x, 125);
  EXPECT_EQ(r->y, 30);
  EXPECT_EQ(r->width, 64);
  EXPECT_EQ(r->offsetX, 10);
  EXPECT_EQ(r->index, 15);
  rigAtlasDispose(atlas);
}

TEST(RigAtlas, PageImageThatCannotLoadFailsTheRead) {
  // A 0 x 0 entry makes the page hook create no texture, so the read fails and returns null.
  rigtest::pageSizes()["art/gone.png"] = {0, 0};
  EXPECT_EQ(read("gone.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                 "r\nrotate: false\nxy: 1, 2\nsize: 1, 1\norig: 1, 1\noffset: 0, 0\nindex: 0\n"),
            nullptr);
  EXPECT_EQ(rigtest::liveTextures(), 0);
  // The map is static and consulted by every later read, so the entry must not outlive this test.
  rigtest::pageSizes().clear();
}

TEST(RigAtlas, ReadFileTakesImagesFromTheAtlasFolder) {
  testsupport::TempDir dir;
  std::string path = dir.write("sub/dog.atlas", "dog.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n");
  rigtest::createdTextures().clear();
  RigAtlas* atlas = rigAtlasReadFile(path.c_str());
  ASSERT_NE(atlas, nullptr);
  // The image path is the atlas file's folder joined to the page name.
  EXPECT_EQ(rigtest::createdTextures(), (std::vector<std::string>{dir.file("sub") + "/dog.png"}));
  rigAtlasDispose(atlas);
  EXPECT_EQ(rigAtlasReadFile(dir.file("missing.atlas").c_str()), nullptr);

  // Folder forms: none, a leading separator only, and backslashes.
  struct Case {
    const char* directory;
    const char* image;
  } cases[] = {{"", "p.png"}, {"/", "/p.png"}, {"a\\", "a\\p.png"}, {"a/", "a/p.png"}};
  for (const Case& c : cases) {
    rigtest::createdTextures().clear();
    RigAtlas* a = read("p.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", c.directory);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(rigtest::createdTextures().at(0), c.image);
    rigAtlasDispose(a);
  }
}

TEST(RigAtlas, PageNamesOutsideTheAtlasFolderFailTheRead) {
  // Absolute names and ".." steps that leave the folder, with either separator, fail before any
  // texture is created. A subfolder that stays inside, like "pages/", is accepted.
  for (const char* name : {"/etc/p.png", "../p.png", "pages/../../p.png", "..\\p.png"}) {
    rigtest::createdTextures().clear();
    const std::string text = std::string(name) + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    EXPECT_EQ(read(text), nullptr) << name;
    EXPECT_TRUE(rigtest::createdTextures().empty()) << name;
    EXPECT_EQ(rigtest::liveTextures(), 0) << name;
  }
  RigAtlas* inside = read("pages/p.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n");
  ASSERT_NE(inside, nullptr);
  rigAtlasDispose(inside);
}
