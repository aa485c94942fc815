// A small generated sprite sheet for the sprite, frame-cache and batch tests: a 64 x 64 PNG
// written by the engine's own encoder, with a format-2 property list holding a plain frame, a
// rotated frame, a trimmed frame and two solid frames. Tests run on a 64 x 64 offscreen surface.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "SceneKitFixture.h"
#include "TempDir.h"

namespace enginetest {

// Pixel layout of the sheet (rows from the top):
//   "half.png"  (0, 0, 16 x 8): left 8 columns red, right 8 green
//   "rot.png"   (16, 0), rotated: stored 8 wide x 16 high, top 8 rows red, bottom 8 green, so
//               drawn upright it is 16 x 8 with the left half red and the right half green
//   "trim.png"  (24, 0, 8 x 8): blue, trimmed from 24 x 16 with offset (4, -2)
//   "white.png" (32, 0, 8 x 8) and "red.png" (40, 0, 8 x 8)
inline std::vector<unsigned char> sheetPixels() {
  std::vector<unsigned char> p(64 * 64 * 4, 0);
  auto fill = [&p](int x0, int y0, int w, int h, std::array<unsigned char, 4> c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        for (int i = 0; i < 4; ++i) p[(y * 64 + x) * 4 + i] = c[i];
  };
  const std::array<unsigned char, 4> red = {255, 0, 0, 255}, green = {0, 255, 0, 255},
                                     blue = {0, 0, 255, 255}, white = {255, 255, 255, 255};
  fill(0, 0, 8, 8, red);
  fill(8, 0, 8, 8, green);
  fill(16, 0, 8, 8, red);
  fill(16, 8, 8, 8, green);
  fill(24, 0, 8, 8, blue);
  fill(32, 0, 8, 8, white);
  fill(40, 0, 8, 8, red);
  return p;
}

inline std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
                              const std::string& offset, const std::string& source) {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
         "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
         (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>";
}

struct SpriteSheetTest : SceneKitTest {
  void SetUp() override {
    openView(64, 64, true);
    std::vector<unsigned char> pixels = sheetPixels();
    canvas::CCImage* image = new canvas::CCImage();
    ASSERT_TRUE(image->initWithImageData(pixels.data(), static_cast<long>(pixels.size()),
                                         canvas::kCCImageFormatRawData, 64, 64, 8));
    std::filesystem::create_directories(dir.file("art"));
    ASSERT_TRUE(image->saveToFile(dir.file("art/sheet.png").c_str(), false));
    image->release();
    sheetPath = dir.write("art/sheet.plist",
                          "<plist><dict><key>frames</key><dict>" +
                              frameEntry("half.png", "{{0,0},{16,8}}", false, "{0,0}", "{16,8}") +
                              frameEntry("rot.png", "{{16,0},{16,8}}", true, "{0,0}", "{16,8}") +
                              frameEntry("trim.png", "{{24,0},{8,8}}", false, "{4,-2}", "{24,16}") +
                              frameEntry("white.png", "{{32,0},{8,8}}", false, "{0,0}", "{8,8}") +
                              frameEntry("red.png", "{{40,0},{8,8}}", false, "{0,0}", "{8,8}") +
                              "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                              "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
  }
  void TearDown() override {
    canvas::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    canvas::CCTextureCache::purgeSharedTextureCache();
  }
  canvas::CCSpriteFrameCache* frames() { return canvas::CCSpriteFrameCache::sharedSpriteFrameCache(); }
  void loadSheet() { frames()->addSpriteFramesWithFile(sheetPath.c_str()); }

  testsupport::TempDir dir;
  std::string sheetPath;
};

}  // namespace enginetest
