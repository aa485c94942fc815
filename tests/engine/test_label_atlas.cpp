// The character-map label's quads and texture cells, and the director's statistics display
// drawn with it from the built-in digits image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorGL.h"
#include "LogCapture.h"
#include "engine/canvas.h"

using namespace canvas;
using testsupport::pixelNear;

namespace {

// 48 x 16 texels: four 12 x 8 cells per row, two rows. Cell 0 red, cell 2 green, cell 7 blue,
// every other cell transparent.
CCTexture2D* cellMap(unsigned int width = 48) {
  std::vector<unsigned char> px(width * 16 * 4, 0);
  for (unsigned int y = 0; y < 16; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      const unsigned int cell = (y / 8) * 4 + x / 12;
      unsigned char* p = &px[(y * width + x) * 4];
      if (cell == 0) p[0] = p[3] = 255;
      if (cell == 2) p[1] = p[3] = 255;
      if (cell == 7) p[2] = p[3] = 255;
    }
  }
  auto* t = new CCTexture2D();
  EXPECT_TRUE(t->initWithData(px.data(), kCCTexturePixelFormat_RGBA8888, width, 16, CCExtent(width, 16)));
  t->setNearestTexParameters();
  t->autorelease();
  return t;
}

using AtlasLabelTest = enginetest::GLDirectorTest;

}  // namespace

TEST_F(AtlasLabelTest, EachByteSelectsItsCell) {
  CCLabelAtlas* l = CCLabelAtlas::create("0.5", cellMap(), 12, 8, '.');
  ASSERT_NE(l, nullptr);
  EXPECT_STREQ(l->getString(), "0.5");
  EXPECT_TRUE(l->getContentSize().equals(CCExtent(36, 8)));
  EXPECT_EQ(l->getQuadsToDraw(), 3u);
  const ccQuad* quads = l->getTextureAtlas()->getQuads();
  struct Cell {
    float left, top;
  };
  const Cell cells[3] = {{0.5f, 0}, {0, 0}, {0.75f, 0.5f}};  // '0' is cell 2, '.' cell 0, '5' cell 7
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(quads[i].tl.texCoords.u, cells[i].left) << i;
    EXPECT_FLOAT_EQ(quads[i].tl.texCoords.v, cells[i].top) << i;
    EXPECT_FLOAT_EQ(quads[i].br.texCoords.u, cells[i].left + 0.25f) << i;
    EXPECT_FLOAT_EQ(quads[i].br.texCoords.v, cells[i].top + 0.5f) << i;
    EXPECT_FLOAT_EQ(quads[i].bl.vertices.x, 12.0f * i) << i;
    EXPECT_FLOAT_EQ(quads[i].tr.vertices.x, 12.0f * i + 12) << i;
    EXPECT_FLOAT_EQ(quads[i].tr.vertices.y, 8) << i;
    EXPECT_EQ(quads[i].tl.colors, (ccColor4B{255, 255, 255, 255})) << i;
  }

  // A byte below the start character wraps round to a far cell.
  l->setString("-");
  EXPECT_FLOAT_EQ(l->getTextureAtlas()->getQuads()[0].tl.texCoords.u, 0.75f);  // 255 % 4 = 3
  EXPECT_FLOAT_EQ(l->getTextureAtlas()->getQuads()[0].tl.texCoords.v, 31.5f);  // row 63
}

TEST_F(AtlasLabelTest, ShorterAndEmptyTexts) {
  CCLabelAtlas* l = CCLabelAtlas::create("0.5.0", cellMap(), 12, 8, '.');
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->getQuadsToDraw(), 5u);
  l->setString("0.5");
  EXPECT_EQ(l->getQuadsToDraw(), 3u);
  EXPECT_TRUE(l->getContentSize().equals(CCExtent(36, 8)));
  l->setString("");
  EXPECT_EQ(l->getQuadsToDraw(), 0u);
  EXPECT_FLOAT_EQ(l->getContentSize().width, 0);
  l->setString("0.5.0.5");  // longer than ever: the atlas grows
  EXPECT_EQ(l->getQuadsToDraw(), 7u);
  EXPECT_GE(l->getTextureAtlas()->getCapacity(), 7u);
}

TEST_F(AtlasLabelTest, TextBeyondTheAtlasLimitIsRefused) {
  CCLabelAtlas* l = CCLabelAtlas::create("0.5", cellMap(), 12, 8, '.');
  ASSERT_NE(l, nullptr);
  testsupport::LogCapture log;
  // A text longer than the atlas's limit (16384 quads without 32-bit indices) is refused and
  // the old one kept.
  const unsigned int limit = l->getTextureAtlas()->maxCapacity();
  l->setString(std::string(limit + 1, '0').c_str());
  EXPECT_TRUE(log.contains("does not fit the atlas"));
  EXPECT_STREQ(l->getString(), "0.5");
  EXPECT_EQ(l->getQuadsToDraw(), 3u);
  EXPECT_TRUE(l->getContentSize().equals(CCExtent(36, 8)));
  EXPECT_LE(l->getTextureAtlas()->getCapacity(), limit);
  l->visit();
  // Up to the limit still fits.
  l->setString(std::string(16384, '0').c_str());
  EXPECT_EQ(l->getQuadsToDraw(), 16384u);
  l->visit();
}

TEST_F(AtlasLabelTest, MapNarrowerThanOneCellFails) {
  EXPECT_EQ(CCLabelAtlas::create("0", cellMap(8), 12, 8, '.'), nullptr);
  EXPECT_EQ(CCLabelAtlas::create("0", nullptr, 12, 8, '.'), nullptr);
  EXPECT_EQ(CCLabelAtlas::create("0", cellMap(), 0, 8, '.'), nullptr);
}

TEST_F(AtlasLabelTest, DrawnFrameShowsTheCells) {
  CCLabelAtlas* l = CCLabelAtlas::create("0.5", cellMap(), 12, 8, '.');
  ASSERT_NE(l, nullptr);
  l->setPosition(CCPoint(10, 20));
  frame(l);
  EXPECT_TRUE(pixelNear(*surface, 16, 24, {0, 255, 0, 255}));
  EXPECT_TRUE(pixelNear(*surface, 28, 24, {255, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(*surface, 40, 24, {0, 0, 255, 255}));
  EXPECT_TRUE(pixelNear(*surface, 50, 24, {0, 0, 0, 255}));
  EXPECT_TRUE(pixelNear(*surface, 16, 30, {0, 0, 0, 255}));
}

namespace {

// The statistics at one point per pixel: a surface 320 pixels high makes the scale factor 1.
struct StatisticsTest : enginetest::DirectorTest {
  void SetUp() override {
    surface = host::createOffscreenSurface(64, 320);
    ASSERT_TRUE(surface);
    ASSERT_TRUE(surface->makeCurrent());
    director()->setOpenGLView(new testsupport::EngineTestView(surface.get()));
    director()->setProjection(kCCDirectorProjection2D);
  }
  void TearDown() override {
    tearDownDirector();
    CCTextureCache::purgeSharedTextureCache();
  }
  std::unique_ptr<host::Surface> surface;
};

}  // namespace

TEST_F(StatisticsTest, DigitsImageBecomesTheLabelsTexture) {
  CCTexture2D* digits = CCTextureCache::sharedTextureCache()->textureForKey("cc_fps_images");
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->getPixelsWide(), 256u);
  EXPECT_EQ(digits->getPixelsHigh(), 32u);
  EXPECT_EQ(digits->getPixelFormat(), kCCTexturePixelFormat_RGBA4444);
  EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexturePixelFormat_RGBA8888);  // restored
}

TEST_F(StatisticsTest, DrawsTheThreeLabelsInTheBottomLeftCorner) {
  director()->setDisplayStats(true);
  director()->runWithScene(CCScene::create());
  const testsupport::Rgba white = {255, 255, 255, 255}, black = {0, 0, 0, 255};
  // Draws label "000" at y 34: the middle row of the first '0' is "# # #".
  EXPECT_TRUE(pixelNear(*surface, 1, 50, white));
  EXPECT_TRUE(pixelNear(*surface, 3, 50, black));
  EXPECT_TRUE(pixelNear(*surface, 5, 50, white));
  // Seconds-per-frame label "0.000" at y 17: the '.' in the second cell.
  EXPECT_TRUE(pixelNear(*surface, 15, 27, white));
  // Frame-rate label "00.0" at the origin: the '.' in the third cell.
  EXPECT_TRUE(pixelNear(*surface, 28, 10, white));
  EXPECT_TRUE(pixelNear(*surface, 60, 10, black));
}
