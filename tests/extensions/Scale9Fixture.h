// Images for the nine-slice and button tests, written as PNG files by the engine's own encoder:
// a 30 x 30 image of nine 10 x 10 cells, each its own colour, and a 64 x 64 sheet holding a
// 30 x 12 image of nine 10 x 4 cells stored turned by a quarter turn, with its property list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ControlTestKit.h"
#include "TempDir.h"

namespace controltest {

// The colour of cell (row, col), row 0 at the top of the image.
inline std::array<int, 3> cellColour(int row, int col) { return {30 + 100 * col, 30 + 100 * row, 128}; }

inline void paint(std::vector<unsigned char>& pixels, int stride, int x, int y, std::array<int, 3> rgb) {
  unsigned char* p = &pixels[(y * stride + x) * 4];
  p[0] = static_cast<unsigned char>(rgb[0]);
  p[1] = static_cast<unsigned char>(rgb[1]);
  p[2] = static_cast<unsigned char>(rgb[2]);
  p[3] = 255;
}

inline std::string savePng(testsupport::TempDir& dir, const std::string& name,
                           std::vector<unsigned char>& pixels, int width, int height) {
  canvas::CCImage* image = new canvas::CCImage();
  bool ok = image->initWithImageData(pixels.data(), static_cast<long>(pixels.size()),
                                     canvas::kCCImageFormatRawData, width, height, 8);
  std::string path = dir.file(name);
  if (ok) ok = image->saveToFile(path.c_str(), false);
  image->release();
  EXPECT_TRUE(ok) << "cannot write " << path;
  return path;
}

// Where the rotated region lies in the sheet: upright it is 30 x 12.
const canvas::CCRectangle kRotatedRegion(20, 10, 30, 12);

struct Scale9Test : ControlTest {
  void SetUp() override {
    openView(128, 64, true);
    std::vector<unsigned char> nine(30 * 30 * 4, 0);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) paint(nine, 30, x, y, cellColour(y / 10, x / 10));
    ninePath = savePng(dir, "nine.png", nine, 30, 30);

    // Upright pixel (x, y) of the region is stored at sheet pixel (R.x + R.h - 1 - y, R.y + x).
    std::vector<unsigned char> sheet(64 * 64 * 4, 0);
    const int rx = 20, ry = 10, rh = 12;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 30; ++x) paint(sheet, 64, rx + rh - 1 - y, ry + x, cellColour(y / 4, x / 10));
    savePng(dir, "sheet.png", sheet, 64, 64);
    sheetPath =
        dir.write("sheet.plist",
                  "<plist><dict><key>frames</key><dict><key>turned.png</key><dict>"
                  "<key>frame</key><string>{{20,10},{30,12}}</string><key>offset</key><string>{0,0}</string>"
                  "<key>rotated</key><true/><key>sourceSize</key><string>{30,12}</string></dict></dict>"
                  "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
  }
  void TearDown() override {
    canvas::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    canvas::CCTextureCache::purgeSharedTextureCache();
  }

  canvas::CCSpriteFrame* turnedFrame() {
    canvas::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheetPath.c_str());
    return canvas::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("turned.png");
  }

  testsupport::TempDir dir;
  std::string ninePath;
  std::string sheetPath;
};

}  // namespace controltest
