// Nine-slice sprite: the nine pieces' regions, tags, z orders, scales and positions for a plain and
// a rotated region, the drawn picture read back, cap insets, colour and opacity, and the failures.
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "Scale9Fixture.h"

using namespace canvas;
using namespace canvas::extension;
using controltest::cellColour;
using controltest::Scale9Test;

namespace {

// What one of the nine pieces should be: its tag, z order, texture region, position and stretch.
struct PieceCase {
  const char* name;
  int tag;
  int z;
  CCRectangle region;  // in the texture, y down
  CCPoint position;    // in the nine-slice, y up
  float scaleX, scaleY;
};

// A built nine-slice has exactly one child, its batch node; anything else gives null, so callers
// fail on the null check.
CCSpriteBatchNode* batchOf(CCScale9Sprite* nine) {
  if (!nine->getChildren() || nine->getChildrenCount() != 1) return nullptr;
  return dynamic_cast<CCSpriteBatchNode*>(nine->getChildren()->objectAtIndex(0));
}

// Requires all nine pieces in the batch and checks the listed ones by tag; anchors must be (0, 0),
// so each position is the piece's bottom-left corner. Tags run centre 0, edges 1–4, corners 5–8,
// and z orders are 0 for the centre, 1 for edges and 2 for corners.
void expectPieces(CCScale9Sprite* nine, const std::vector<PieceCase>& cases) {
  CCSpriteBatchNode* batch = batchOf(nine);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->getChildrenCount(), 9u);
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCSprite* piece = dynamic_cast<CCSprite*>(batch->getChildByTag(c.tag));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getZOrder(), c.z);
    const CCRectangle& r = piece->getTextureRect();
    EXPECT_NEAR(r.origin.x, c.region.origin.x, 1e-4);
    EXPECT_NEAR(r.origin.y, c.region.origin.y, 1e-4);
    EXPECT_NEAR(r.size.width, c.region.size.width, 1e-4);
    EXPECT_NEAR(r.size.height, c.region.size.height, 1e-4);
    EXPECT_NEAR(piece->getPositionX(), c.position.x, 1e-4);
    EXPECT_NEAR(piece->getPositionY(), c.position.y, 1e-4);
    EXPECT_FLOAT_EQ(piece->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(piece->getScaleY(), c.scaleY);
    EXPECT_TRUE(piece->getAnchorPoint().equals(CCPointZero));
  }
}

}  // namespace

TEST_F(Scale9Test, ThirtySquareImageStretchedToHundredByForty) {
  CCScale9Sprite* nine = CCScale9Sprite::create(ninePath.c_str());
  ASSERT_NE(nine, nullptr);
  EXPECT_TRUE(nine->getOriginalSize().equals(CCExtent(30, 30)));
  EXPECT_TRUE(nine->getContentSize().equals(CCExtent(30, 30)));
  EXPECT_TRUE(nine->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
  // Only the preferred size is set; the pieces below show it also sets the laid-out size.
  nine->setPreferredSize(CCExtent(100, 40));
  EXPECT_TRUE(nine->getPreferredSize().equals(CCExtent(100, 40)));
  nine->setPosition(CCPoint(64, 32));
  show(nine);

  // Borders of a third: 10-point corners; the centre's scales are 80 / 10 and 20 / 10.
  expectPieces(nine, {
                         {"centre", 0, 0, CCRectangle(10, 10, 10, 10), CCPoint(10, 10), 8, 2},
                         {"top", 1, 1, CCRectangle(10, 0, 10, 10), CCPoint(10, 30), 8, 1},
                         {"left", 2, 1, CCRectangle(0, 10, 10, 10), CCPoint(0, 10), 1, 2},
                         {"right", 3, 1, CCRectangle(20, 10, 10, 10), CCPoint(90, 10), 1, 2},
                         {"bottom", 4, 1, CCRectangle(10, 20, 10, 10), CCPoint(10, 0), 8, 1},
                         {"top right", 5, 2, CCRectangle(20, 0, 10, 10), CCPoint(90, 30), 1, 1},
                         {"top left", 6, 2, CCRectangle(0, 0, 10, 10), CCPoint(0, 30), 1, 1},
                         {"bottom right", 7, 2, CCRectangle(20, 20, 10, 10), CCPoint(90, 0), 1, 1},
                         {"bottom left", 8, 2, CCRectangle(0, 20, 10, 10), CCPoint(0, 0), 1, 1},
                     });

  // Drawn over (14, 12)-(114, 52): each part of the grid shows its own cell of the image.
  const struct {
    const char* what;
    int x, y, row, col;
  } samples[] = {
      {"bottom left", 19, 17, 2, 0}, {"bottom edge", 64, 17, 2, 1}, {"bottom right", 109, 17, 2, 2},
      {"left edge", 19, 32, 1, 0},   {"centre", 64, 32, 1, 1},      {"right edge", 109, 32, 1, 2},
      {"top left", 19, 47, 0, 0},    {"top edge", 64, 47, 0, 1},    {"top right", 109, 47, 0, 2},
  };
  for (const auto& s : samples) {
    // The surface's y grows upward: y 17, near the bottom, must read image row 2, the bottom row.
    EXPECT_TRUE(controltest::rgbNear(*surface, s.x, s.y, cellColour(s.row, s.col))) << s.what;
  }
  // Centred on (64, 32), the 100 × 40 slice spans x 14..114 and y 12..52, so these points are
  // outside it and stay black.
  EXPECT_TRUE(controltest::rgbNear(*surface, 10, 32, {0, 0, 0})) << "left of the nine-slice";
  EXPECT_TRUE(controltest::rgbNear(*surface, 64, 56, {0, 0, 0})) << "above the nine-slice";
}

TEST_F(Scale9Test, RotatedFrameRegionsMapIntoTheSheet) {
  CCSpriteFrame* frame = turnedFrame();
  ASSERT_NE(frame, nullptr);
  // Content size is set below instead of the preferred size, and it also stretches the pieces.
  CCScale9Sprite* nine = CCScale9Sprite::createWithSpriteFrame(frame);
  ASSERT_NE(nine, nullptr);
  EXPECT_TRUE(nine->getOriginalSize().equals(CCExtent(30, 12)));
  nine->setContentSize(CCExtent(90, 24));
  nine->setPosition(CCPoint(64, 32));
  show(nine);

  // Upright borders 10 wide and 4 high; a region (x, y, w, h) lies at (20 + 12 - y - h, 10 + x).
  // Stretch: (90 - 20) / 10 = 7 across, (24 - 8) / 4 = 4 up.
  expectPieces(nine, {
                         {"centre", 0, 0, CCRectangle(24, 20, 10, 4), CCPoint(10, 4), 7, 4},
                         {"top", 1, 1, CCRectangle(28, 20, 10, 4), CCPoint(10, 20), 7, 1},
                         {"left", 2, 1, CCRectangle(24, 10, 10, 4), CCPoint(0, 4), 1, 4},
                         {"right", 3, 1, CCRectangle(24, 30, 10, 4), CCPoint(80, 4), 1, 4},
                         {"bottom", 4, 1, CCRectangle(20, 20, 10, 4), CCPoint(10, 0), 7, 1},
                         {"top right", 5, 2, CCRectangle(28, 30, 10, 4), CCPoint(80, 20), 1, 1},
                         {"top left", 6, 2, CCRectangle(28, 10, 10, 4), CCPoint(0, 20), 1, 1},
                         {"bottom right", 7, 2, CCRectangle(20, 30, 10, 4), CCPoint(80, 0), 1, 1},
                         {"bottom left", 8, 2, CCRectangle(20, 10, 10, 4), CCPoint(0, 0), 1, 1},
                     });

  // Drawn upright over (19, 20)-(109, 44).
  const struct {
    const char* what;
    int x, y, row, col;
  } samples[] = {
      {"bottom left", 24, 22, 2, 0}, {"centre", 64, 32, 1, 1},      {"top right", 104, 42, 0, 2},
      {"top left", 24, 42, 0, 0},    {"right edge", 104, 32, 1, 2},
  };
  for (const auto& s : samples) {
    EXPECT_TRUE(controltest::rgbNear(*surface, s.x, s.y, cellColour(s.row, s.col))) << s.what;
  }
}

TEST_F(Scale9Test, CapInsetsAndInsets) {
  CCScale9Sprite* nine = CCScale9Sprite::create(ninePath.c_str());
  nine->setContentSize(CCExtent(60, 50));
  nine->setCapInsets(CCRectangle(4, 6, 20, 12));
  // Setting cap insets rebuilds the pieces and must keep the content size.
  EXPECT_TRUE(nine->getContentSize().equals(CCExtent(60, 50)));  // kept across the rebuild
  EXPECT_TRUE(nine->getCapInsets().equals(CCRectangle(4, 6, 20, 12)));
  show(nine);
  // Left 4, top 6, centre 20 x 12, right 6, bottom 12.
  CCSpriteBatchNode* batch = batchOf(nine);
  ASSERT_NE(batch, nullptr);
  CCSprite* centre = static_cast<CCSprite*>(batch->getChildByTag(0));
  EXPECT_TRUE(centre->getTextureRect().equals(CCRectangle(4, 6, 20, 12)));
  // The right border is 30 − 4 − 20 = 6 and the bottom 30 − 6 − 12 = 12, so the centre stretches
  // to (60 − 10) / 20 = 2.5 across and (50 − 18) / 12 up.
  EXPECT_FLOAT_EQ(centre->getScaleX(), (60.0f - 4 - 6) / 20);
  EXPECT_FLOAT_EQ(centre->getScaleY(), (50.0f - 6 - 12) / 12);

  // The four insets give (left, top, width - left - right, height - top - bottom).
  nine->setInsetLeft(3);
  nine->setInsetTop(5);
  nine->setInsetRight(7);
  nine->setInsetBottom(9);
  // Each inset setter rebuilds the whole cap rectangle from all four: 30 − 3 − 7 = 20 wide and 30
  // − 5 − 9 = 16 high.
  EXPECT_TRUE(nine->getCapInsets().equals(CCRectangle(3, 5, 20, 16)));
  EXPECT_EQ(nine->getInsetRight(), 7);
  // All four back to 0: the default thirds.
  for (auto set : {&CCScale9Sprite::setInsetLeft, &CCScale9Sprite::setInsetTop,
                   &CCScale9Sprite::setInsetRight, &CCScale9Sprite::setInsetBottom}) {
    (nine->*set)(0);
  }
  // All-zero insets give the zero rectangle, which falls back to the middle third.
  EXPECT_TRUE(nine->getCapInsets().equals(CCRectangleZero));
  centre = static_cast<CCSprite*>(batchOf(nine)->getChildByTag(0));
  EXPECT_TRUE(centre->getTextureRect().equals(CCRectangle(10, 10, 10, 10)));
}

// Cases where a stretch would divide by zero or go negative: every piece must still get finite
// positions and scales. A zero-width centre puts the right column straight after the 10-point left
// column; a 10-wide slice, narrower than its two corners, puts it at 0.
TEST_F(Scale9Test, EmptyCentreAndNarrowSizesPlaceFinitePieces) {
  struct Case {
    const char* name;
    CCRectangle capInsets;
    CCExtent size;
    float rightX;  // where the right column starts
  } cases[] = {
      {"no centre column", CCRectangle(10, 10, 0, 10), CCExtent(100, 40), 10},
      {"no centre row", CCRectangle(10, 10, 10, 0), CCExtent(100, 40), 90},
      {"narrower than the corners", CCRectangle(10, 10, 10, 10), CCExtent(10, 40), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCScale9Sprite* nine = CCScale9Sprite::create(ninePath.c_str());
    nine->setCapInsets(c.capInsets);
    nine->setContentSize(c.size);
    // The pieces are read after visit(), as other tests read them after show().
    nine->visit();
    CCSpriteBatchNode* batch = batchOf(nine);
    ASSERT_NE(batch, nullptr);
    for (int tag = 0; tag < 9; ++tag) {
      CCNode* piece = batch->getChildByTag(tag);
      EXPECT_TRUE(std::isfinite(piece->getPositionX()) && std::isfinite(piece->getPositionY())) << tag;
      EXPECT_TRUE(std::isfinite(piece->getScaleX()) && std::isfinite(piece->getScaleY())) << tag;
    }
    EXPECT_FLOAT_EQ(batch->getChildByTag(3)->getPositionX(), c.rightX);
  }
}

TEST_F(Scale9Test, ColourAndOpacityReachThePiecesAndSurviveARebuild) {
  CCScale9Sprite* nine = CCScale9Sprite::create(ninePath.c_str());
  // The corner is fetched again after each rebuild below, since setting cap insets builds new
  // pieces.
  CCSprite* corner = static_cast<CCSprite*>(batchOf(nine)->getChildByTag(6));
  EXPECT_EQ(corner->getOpacity(), 255);  // the first build keeps the defaults
  nine->setOpacity(100);
  nine->setColor(ccColor3B{10, 20, 30});
  nine->setOpacityModifyRGB(true);
  EXPECT_EQ(corner->getOpacity(), 100);
  EXPECT_EQ(corner->getColor().g, 20);
  EXPECT_TRUE(nine->isOpacityModifyRGB());
  // The rebuild must pass the stored opacity and colour on to the new pieces.
  nine->setCapInsets(CCRectangle(5, 5, 20, 20));
  corner = static_cast<CCSprite*>(batchOf(nine)->getChildByTag(6));
  EXPECT_EQ(corner->getOpacity(), 100);
  EXPECT_EQ(corner->getColor().b, 30);
  EXPECT_EQ(nine->getOpacity(), 100);
}

TEST_F(Scale9Test, SpriteFrameResetsInsetsAndSize) {
  CCScale9Sprite* nine = CCScale9Sprite::create(ninePath.c_str());
  nine->setContentSize(CCExtent(80, 80));
  nine->setInsetLeft(2);
  // A new frame drops the insets and takes the frame's 30 × 12 as both original and content size.
  nine->setSpriteFrame(turnedFrame());
  EXPECT_EQ(nine->getInsetLeft(), 0);
  EXPECT_TRUE(nine->getContentSize().equals(CCExtent(30, 12)));
  EXPECT_TRUE(nine->getOriginalSize().equals(CCExtent(30, 12)));
}

// With no image there is nothing to pass colour to: opacity, colour, the RGB flag and cap insets
// stay at their defaults, only the content size is kept, and visit() adds no children.
TEST_F(Scale9Test, EmptyNineSliceHasNoPiecesAndIgnoresColour) {
  CCScale9Sprite* nine = CCScale9Sprite::create();
  ASSERT_NE(nine, nullptr);
  nine->setContentSize(CCExtent(40, 20));
  nine->setOpacity(10);
  nine->setColor(ccColor3B{1, 2, 3});
  nine->setOpacityModifyRGB(true);
  nine->setCapInsets(CCRectangle(1, 1, 1, 1));
  EXPECT_EQ(nine->getOpacity(), 255);
  EXPECT_EQ(nine->getColor().r, 255);
  EXPECT_FALSE(nine->isOpacityModifyRGB());
  EXPECT_TRUE(nine->getCapInsets().equals(CCRectangleZero));
  EXPECT_TRUE(nine->getContentSize().equals(CCExtent(40, 20)));
  nine->visit();
  EXPECT_EQ(nine->getChildrenCount(), 0u);
}

TEST_F(Scale9Test, MissingImagesAndFramesGiveNull) {
  testsupport::LogCapture log;
  // A missing image file logs its failure and gives null rather than an empty slice.
  EXPECT_EQ(CCScale9Sprite::create(dir.file("missing.png").c_str()), nullptr);
  EXPECT_TRUE(log.contains("CCScale9Sprite: cannot load image"));
  EXPECT_EQ(CCScale9Sprite::createWithSpriteFrame(nullptr), nullptr);
  // Made with new, so the test drops its own reference with release() after the failed init.
  CCScale9Sprite* nine = new CCScale9Sprite();
  EXPECT_FALSE(nine->initWithSpriteFrameName("no such frame"));
  nine->release();
}
