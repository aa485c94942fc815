// Progress timers: radial and bar vertices in the sprite's space, clamping, when geometry changes,
// colour, a drawn bar read back, and the progress action driving the percentage.
#include <gtest/gtest.h>

#include "SpriteSheetFixture.h"

using namespace canvas;
using enginetest::rgbNear;
using enginetest::SpriteSheetTest;

namespace {

struct ProgressTest : SpriteSheetTest {
  // A timer over a 16 x 8 sprite, so an alpha point (a, b) lands at (16 a, 8 b).
  CCProgressTimer* timer(int type) {
    // The texture comes from the sheet image in the fixture's directory; only a 16 × 8 rect of it
    // becomes the sprite.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(dir.file("art/sheet.png").c_str());
    CCProgressTimer* t =
        CCProgressTimer::create(CCSprite::createWithTexture(texture, CCRectangle(0, 0, 16, 8)));
    t->setType(type);
    return t;
  }
  // Reads each vertex's x and y in the order the timer built them.
  static std::vector<std::pair<float, float>> positions(CCProgressTimer* t) {
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i < t->getVertexDataCount(); ++i) {
      out.emplace_back(t->getVertexData()[i].vertices.x, t->getVertexData()[i].vertices.y);
    }
    return out;
  }
  using Points = std::vector<std::pair<float, float>>;
};

}  // namespace

TEST_F(ProgressTest, NewTimerDefaultsAndClamping) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeRadial);
  EXPECT_EQ(t->getMidpoint().x, 0.5f);
  EXPECT_EQ(t->getBarChangeRate().y, 1);
  EXPECT_EQ(t->getContentSize().width, 16);
  EXPECT_EQ(t->getVertexDataCount(), 0);  // nothing to draw at 0 %
  t->setPercentage(150);
  EXPECT_EQ(t->getPercentage(), 100);
  t->setPercentage(-5);
  EXPECT_EQ(t->getPercentage(), 0);
  // Each axis of the midpoint is clamped into 0 to 1: 2 becomes 1 and -1 becomes 0.
  t->setMidpoint(CCPoint(2, -1));
  EXPECT_EQ(t->getMidpoint().x, 1);
  EXPECT_EQ(t->getMidpoint().y, 0);
  t->setBarChangeRate(CCPoint(3, -2));  // not clamped
  EXPECT_EQ(t->getBarChangeRate().x, 3);
}

TEST_F(ProgressTest, RadialAndBarVertices) {
  struct Case {
    const char* name;
    int type;
    CCPoint midpoint, rate;
    float percentage;
    Points expected;
  };
  // Radial: the sweep starts at top mid (8, 8) and turns clockwise about the midpoint (8, 4); 25 %
  // is a quarter turn, so the ray points right and hits the right edge at (16, 4) after passing
  // the top-right corner. Bar vertices come as left-top, left-bottom, right-top, right-bottom: 50
  // % from the left with rate (1, 0) spans x 0 to 8 at full height, and with rate (1, 1) from the
  // centre both axes shrink to half, x 4 to 12 and y 2 to 6.
  const Case cases[] = {
      {"radial 25 %: midpoint, top mid, top-right corner, hit on the right edge",
       kCCProgressTimerTypeRadial,
       CCPoint(0.5f, 0.5f),
       CCPoint(1, 1),
       25,
       {{8, 4}, {8, 8}, {16, 8}, {16, 4}}},
      {"radial 100 %: every corner and back to top mid",
       kCCProgressTimerTypeRadial,
       CCPoint(0.5f, 0.5f),
       CCPoint(1, 1),
       100,
       {{8, 4}, {8, 8}, {16, 8}, {16, 0}, {0, 0}, {0, 8}, {8, 8}}},
      {"bar 50 % from the left edge, full height",
       kCCProgressTimerTypeBar,
       CCPoint(0, 0),
       CCPoint(1, 0),
       50,
       {{0, 8}, {0, 0}, {8, 8}, {8, 0}}},
      {"bar 50 % from the centre on both axes",
       kCCProgressTimerTypeBar,
       CCPoint(0.5f, 0.5f),
       CCPoint(1, 1),
       50,
       {{4, 6}, {4, 2}, {12, 6}, {12, 2}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CCProgressTimer* t = timer(k.type);
    t->setMidpoint(k.midpoint);
    t->setBarChangeRate(k.rate);
    t->setPercentage(k.percentage);
    Points got = positions(t);
    ASSERT_EQ(got.size(), k.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, k.expected[i].first, 1e-4) << "vertex " << i;
      EXPECT_NEAR(got[i].second, k.expected[i].second, 1e-4) << "vertex " << i;
    }
  }
}

TEST_F(ProgressTest, GeometryChangesOnlyWithThePercentage) {
  CCProgressTimer* bar = timer(kCCProgressTimerTypeBar);
  bar->setMidpoint(CCPoint(0, 0));
  bar->setBarChangeRate(CCPoint(1, 0));
  bar->setPercentage(50);
  // The bar is rebuilt only when the percentage changes, so this midpoint move shows only after 60
  // % is set.
  bar->setMidpoint(CCPoint(1, 0));
  EXPECT_EQ(bar->getVertexData()[0].vertices.x, 0);  // not yet
  bar->setPercentage(50);                            // the same value changes nothing
  EXPECT_EQ(bar->getVertexData()[0].vertices.x, 0);
  bar->setPercentage(60);
  // Growing from the right edge, 60 % covers 16 × 0.6 = 9.6, so the left edge is at 16 - 9.6 = 6.4
  // = 16 × 0.4.
  EXPECT_NEAR(bar->getVertexData()[0].vertices.x, 16 * 0.4f, 1e-4);

  // A radial timer whose midpoint moved rebuilds every vertex, even with the same vertex count.
  CCProgressTimer* radial = timer(kCCProgressTimerTypeRadial);
  radial->setPercentage(20);
  // At 20 %, about 72°, the ray from the centre meets the right edge, giving midpoint, top mid,
  // top-right corner and the hit point.
  ASSERT_EQ(radial->getVertexDataCount(), 4);
  radial->setMidpoint(CCPoint(0.25f, 0.5f));
  radial->setPercentage(21);
  ASSERT_EQ(radial->getVertexDataCount(), 4);
  // The midpoint (0.25, 0.5) maps to x = 16 × 0.25 = 4, and top mid moves with it.
  EXPECT_EQ(radial->getVertexData()[0].vertices.x, 4);  // the new midpoint
  EXPECT_EQ(radial->getVertexData()[1].vertices.x, 4);  // the new top mid

  radial->setType(kCCProgressTimerTypeBar);  // a new type discards the vertices
  EXPECT_EQ(radial->getVertexDataCount(), 0);
}

TEST_F(ProgressTest, ColourFollowsTheSprite) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeBar);
  t->setPercentage(30);
  t->setColor(ccColor3B{10, 20, 30});
  t->setOpacity(200);
  EXPECT_EQ(t->getColor().g, 20);
  EXPECT_EQ(t->getOpacity(), 200);
  EXPECT_EQ(t->getSprite()->getColor().b, 30);
  // The bar's four vertices take the timer's opacity as alpha and the colour from the sprite's
  // quad.
  for (int i = 0; i < 4; ++i) {
    const ccColor4B c = t->getVertexData()[i].colors;
    EXPECT_EQ(c.a, 200);
    EXPECT_EQ(c.r, t->getSprite()->getQuad().tl.colors.r);
  }
}

TEST_F(ProgressTest, HalfABarIsDrawn) {
  loadSheet();
  CCSprite* red = CCSprite::createWithSpriteFrameName("red.png");
  CCProgressTimer* t = CCProgressTimer::create(red);
  t->setType(kCCProgressTimerTypeBar);
  t->setMidpoint(CCPoint(0, 0));
  t->setBarChangeRate(CCPoint(1, 0));
  t->setPercentage(50);
  t->setScale(4);  // 32 x 32 on screen
  t->setPosition(CCPoint(32, 32));
  CCScene* scene = CCScene::create();
  scene->addChild(t);
  show(scene);
  // At scale 4 and centred at (32, 32) the bar spans 16 to 48; half from the left covers 16 to 32,
  // so x = 20 is red and x = 44 stays black.
  EXPECT_TRUE(rgbNear(*surface, 20, 32, {255, 0, 0}));
  EXPECT_TRUE(rgbNear(*surface, 44, 32, {0, 0, 0}));
}

TEST_F(ProgressTest, ProgressActionDrivesThePercentage) {
  CCProgressTimer* t = timer(kCCProgressTimerTypeBar);
  t->setPercentage(42);
  CCProgressFromTo* action = CCProgressFromTo::create(2, 100, 0);
  action->startWithTarget(t);
  action->step(0);  // the first step arms the timing and sets the start value exactly
  EXPECT_EQ(t->getPercentage(), 100);
  // Halfway from 100 to 0 is 50.
  action->update(0.5f);
  EXPECT_EQ(t->getPercentage(), 50);
  action->update(1);
  EXPECT_EQ(t->getPercentage(), 0);

  // -50 and 150 lie outside 0 to 100; the action passes them on and the timer clamps them.
  CCProgressFromTo* outside = CCProgressFromTo::create(1, -50, 150);
  outside->startWithTarget(t);
  outside->update(0);
  EXPECT_EQ(t->getPercentage(), 0);  // clamped by the timer
  outside->update(1);
  EXPECT_EQ(t->getPercentage(), 100);

  // The reverse swaps the ends, running 0 to 100; the copy keeps the duration and ends, so a
  // quarter of the way gives 100 - 25 = 75.
  CCProgressFromTo* back = static_cast<CCProgressFromTo*>(action->reverse());
  back->startWithTarget(t);
  back->update(0);
  EXPECT_EQ(t->getPercentage(), 0);
  CCProgressFromTo* copy = static_cast<CCProgressFromTo*>(action->copy());
  EXPECT_EQ(copy->getDuration(), 2);
  copy->startWithTarget(t);
  copy->update(0.25f);
  EXPECT_EQ(t->getPercentage(), 75);
  copy->release();
}
