// Points, extents, rectangles, affine matrices, line intersection and the text forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/CCAffineMatrix.h"
#include "engine/base/CCGeometry.h"

using namespace canvas;

namespace {

// Compares both coordinates using gtest's four-ULP float equality.
void expectPoint(const CCPoint& p, float x, float y) {
  EXPECT_FLOAT_EQ(p.x, x);
  EXPECT_FLOAT_EQ(p.y, y);
}

}  // namespace

TEST(Geometry, EqualityIsWithinFloatEpsilonStrictly) {
  // Equality needs every difference to be strictly below 1.1920929e-07: 1e-8 passes, while 1e-6
  // and a difference equal to that bound both fail.
  EXPECT_TRUE(CCPoint(0, 0).equals(CCPoint(1e-8f, 0)));
  EXPECT_FALSE(CCPoint(0, 0).equals(CCPoint(1e-6f, 0)));
  EXPECT_FALSE(CCPoint(0, 0).equals(CCPoint(0, 1.1920929e-07f)));  // exactly epsilon is not equal
  EXPECT_TRUE(CCExtent(3, 4).equals(CCExtent(3, 4 + 1e-8f)));
  EXPECT_FALSE(CCRectangle(1, 2, 3, 4).equals(CCRectangle(1, 2, 3, 4.001f)));
  EXPECT_TRUE(CCRectangleZero.equals(CCRectangle()));
}

TEST(Geometry, PointArithmeticAndLengths) {
  const CCPoint p(3, 4);
  expectPoint(p + CCPoint(1, 1), 4, 5);
  expectPoint(p - CCPoint(1, 1), 2, 3);
  expectPoint(-p, -3, -4);
  expectPoint(p * 2, 6, 8);
  expectPoint(p / 2, 1.5f, 2);
  EXPECT_FLOAT_EQ(p.getLength(), 5);
  EXPECT_FLOAT_EQ(p.getLengthSq(), 25);
  EXPECT_FLOAT_EQ(p.dot(CCPoint(2, -1)), 2);
  EXPECT_FLOAT_EQ(p.getDistance(CCPoint(0, 0)), 5);
  EXPECT_FLOAT_EQ(p.getDistanceSq(CCPoint(3, 0)), 16);
  EXPECT_FLOAT_EQ(ccPointDistance(CCPoint(1, 1), CCPoint(4, 5)), 5);
  expectPoint(CCPoint(CCExtent(7, 8)), 7, 8);
  const CCExtent e(CCPoint(7, 8));
  EXPECT_FLOAT_EQ(e.width, 7);
  EXPECT_FLOAT_EQ(e.height, 8);
  // (1,2)+(3,4) = (4,6), times 2 is (8,12), over 4 is (2,3), minus (1,1) is (1,2).
  const CCExtent sum = (CCExtent(1, 2) + CCExtent(3, 4)) * 2 / 4 - CCExtent(1, 1);
  EXPECT_TRUE(sum.equals(CCExtent(1, 2)));
}

TEST(Geometry, RotationNormalizeLerpAngle) {
  // Rotating (2,1) a quarter turn about (1,1) turns the offset (1,0) into (0,1), giving (1,2).
  const CCPoint r = CCPoint(2, 1).rotateAround(CCPoint(1, 1), static_cast<float>(M_PI / 2));
  EXPECT_NEAR(r.x, 1, 1e-6);
  EXPECT_NEAR(r.y, 2, 1e-6);
  const CCPoint r2 = ccPointRotateAround(CCPoint(2, 1), CCPoint(1, 1), static_cast<float>(M_PI / 2));
  EXPECT_TRUE(r.equals(r2));
  // Normalizing the zero vector returns (1,0) rather than dividing by zero.
  expectPoint(ccPointNormalize(CCPoint(0, 0)), 1, 0);
  expectPoint(ccPointNormalize(CCPoint(3, 4)), 0.6f, 0.8f);
  expectPoint(ccPointLerp(CCPoint(0, 0), CCPoint(10, 20), 0.25f), 2.5f, 5);
  EXPECT_FLOAT_EQ(ccPointToAngle(CCPoint(0, 1)), static_cast<float>(M_PI / 2));
}

TEST(Geometry, ClampTable) {
  struct Case {
    float value, bound1, bound2, expected;
  } cases[] = {{5, 10, 0, 5}, {-1, 10, 0, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ccClampFloat(c.value, c.bound1, c.bound2), c.expected) << c.value;
  }
  // Each axis is clamped separately with swapped bounds: x of -5 between 10 and 0 gives 0, and y
  // of 50 between 10 and 0 gives 10.
  expectPoint(ccPointClamp(CCPoint(-5, 50), CCPoint(10, 10), CCPoint(0, 0)), 0, 10);
}

TEST(Geometry, RectangleContainsAndIntersects) {
  const CCRectangle r(10, 10, 5, 5);
  EXPECT_FLOAT_EQ(r.getMinX(), 10);
  EXPECT_FLOAT_EQ(r.getMaxX(), 15);
  EXPECT_FLOAT_EQ(r.getMinY(), 10);
  EXPECT_FLOAT_EQ(r.getMaxY(), 15);
  // Both edges count as inside, so (10,10) and (15,15) are in. A NaN coordinate fails every
  // comparison and is out.
  EXPECT_TRUE(r.containsPoint(CCPoint(15, 15)));
  EXPECT_TRUE(r.containsPoint(CCPoint(10, 10)));
  EXPECT_FALSE(r.containsPoint(CCPoint(15.001f, 15)));
  EXPECT_FALSE(r.containsPoint(CCPoint(std::numeric_limits<float>::quiet_NaN(), 12)));

  const CCRectangle a(0, 0, 10, 10);
  // Touching edges and corners count as intersecting, and a gap of 0.5 or 1 does not.
  EXPECT_TRUE(a.intersectsRectangle(CCRectangle(10, 0, 10, 10)));  // shared edge
  EXPECT_TRUE(a.intersectsRectangle(CCRectangle(10, 10, 1, 1)));   // shared corner
  EXPECT_TRUE(a.intersectsRectangle(CCRectangle(2, 2, 1, 1)));     // inside
  EXPECT_FALSE(a.intersectsRectangle(CCRectangle(10.5f, 0, 1, 1)));
  EXPECT_FALSE(a.intersectsRectangle(CCRectangle(0, -5, 10, 4)));

  CCRectangle s;
  s.setRectangle(1, 2, 3, 4);
  EXPECT_TRUE(s.equals(CCRectangle(1, 2, 3, 4)));
}

TEST(Geometry, LineIntersectionTable) {
  struct Case {
    CCPoint A, B, C, D;
    bool result;
    float s, t;
  } cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 0.5f, 0.5f},   // crossing diagonals
      {{0, 0}, {1, 0}, {3, -1}, {3, 1}, true, 3.0f, 0.5f},  // beyond the segment
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, -1, -1},      // parallel distinct (undivided values)
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, true, 0, 0},         // coinciding
  };
  for (const Case& c : cases) {
    float s = 99, t = 99;
    EXPECT_EQ(ccLineIntersection(c.A, c.B, c.C, c.D, &s, &t), c.result);
    EXPECT_FLOAT_EQ(s, c.s);
    EXPECT_FLOAT_EQ(t, c.t);
  }
  // A degenerate line writes nothing.
  float s = 99, t = 99;
  // A zero-length AB or CD returns false from both the reference and the pointer overload, and the
  // 99 sentinels show that s and t are left as they were.
  EXPECT_FALSE(ccLineIntersection(CCPoint(1, 1), CCPoint(1, 1), CCPoint(0, 2), CCPoint(2, 0), s, t));
  EXPECT_FALSE(ccLineIntersection(CCPoint(0, 0), CCPoint(1, 1), CCPoint(2, 0), CCPoint(2, 0), &s, &t));
  EXPECT_EQ(s, 99);
  EXPECT_EQ(t, 99);
}

// A valid text has exactly two numbers between one pair of braces, with spaces allowed. Text
// outside the braces is ignored, and any other shape gives zero for both the point and the extent
// parsers.
TEST(Geometry, PointAndExtentFromStringTable) {
  struct Case {
    const char* text;
    float x, y;
  } cases[] = {
      {"{3,4}", 3, 4},   {"{ 3, 4 }", 3, 4}, {"{-1.5,2e2}", -1.5f, 200},
      {"x{3,4}y", 3, 4}, {"{a,b}", 0, 0},    {"{3}", 0, 0},
      {"{3,4,5}", 0, 0}, {"{,4}", 0, 0},     {"{3,}", 0, 0},
      {"3,4", 0, 0},     {"}3,4{", 0, 0},    {"{}", 0, 0},
      {"{{3,4}", 0, 0},  {"", 0, 0},
  };
  for (const Case& c : cases) {
    const CCPoint p = ccPointFromString(c.text);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    const CCExtent e = ccExtentFromString(std::string(c.text));
    EXPECT_FLOAT_EQ(e.width, c.x) << c.text;
    EXPECT_FLOAT_EQ(e.height, c.y) << c.text;
  }
  // A null text gives the zero point and zero extent.
  EXPECT_TRUE(ccPointFromString(static_cast<const char*>(nullptr)).equals(CCPointZero));
  EXPECT_TRUE(ccExtentFromString(static_cast<const char*>(nullptr)).equals(CCExtentZero));
}

// A rectangle needs two valid brace pairs joined by a comma inside outer braces, or it comes back
// as the zero rectangle.
TEST(Geometry, RectangleFromStringTable) {
  struct Case {
    const char* text;
    CCRectangle expected;
  } cases[] = {
      {"{{1,2},{3,4}}", {1, 2, 3, 4}},
      {"{{ 1.5 , -2 },{ 30 , 40 }}", {1.5f, -2, 30, 40}},
      {"{{1,2},{3,4}", {}},     // last closing brace missing
      {"{{1,2},{3}}", {}},      // size pair malformed
      {"{{1,2}{3,4}}", {}},     // no comma between the pairs
      {"{{1,2,3},{4,5}}", {}},  // origin has three numbers
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(ccRectangleFromString(c.text).equals(c.expected)) << c.text;
  }
  EXPECT_TRUE(ccRectangleFromString(static_cast<const char*>(nullptr)).equals(CCRectangleZero));
}

TEST(AffineMatrix, ApplyTranslateRotateConcatInvert) {
  const CCAffineMatrix id = ccAffineMatrixBuildIdentity();
  EXPECT_EQ(id.a, 1);
  EXPECT_EQ(id.d, 1);
  EXPECT_EQ(ccAffineMatrixIdentity.b, 0);

  const CCAffineMatrix m = ccAffineMatrixBuild(2, 0, 0, 3, 10, 20);
  // (1,1) maps to (2*1+10, 3*1+20) = (12,23).
  expectPoint(ccAffineMatrixApplyToPoint(CCPoint(1, 1), m), 12, 23);

  // Translation is applied in m's own (scaled) axes.
  const CCAffineMatrix t = ccAffineMatrixTranslate(m, 1, 1);
  // The offset (1,1) is scaled by m before it is added: tx = 10 + 2*1 = 12 and ty = 20 + 3*1 = 23.
  EXPECT_FLOAT_EQ(t.tx, 12);
  EXPECT_FLOAT_EQ(t.ty, 23);

  const CCAffineMatrix r = ccAffineMatrixRotate(id, static_cast<float>(M_PI / 2));
  const CCPoint rotated = ccAffineMatrixApplyToPoint(CCPoint(1, 0), r);
  EXPECT_NEAR(rotated.x, 0, 1e-6);
  EXPECT_NEAR(rotated.y, 1, 1e-6);

  // Concat applies m1 first: scale, then translate.
  const CCAffineMatrix scale = ccAffineMatrixBuild(2, 0, 0, 2, 0, 0);
  const CCAffineMatrix move = ccAffineMatrixBuild(1, 0, 0, 1, 5, 0);
  // (1,1) is scaled to (2,2) and then moved by 5 along x, giving (7,2).
  expectPoint(ccAffineMatrixApplyToPoint(CCPoint(1, 1), ccAffineMatrixConcat(scale, move)), 7, 2);

  const CCAffineMatrix general = ccAffineMatrixBuild(1.5f, 0.5f, -0.25f, 2, 7, -3);
  // A general matrix combined with its inverse must come back within 1e-5 of identity in all six
  // fields.
  const CCAffineMatrix product = ccAffineMatrixConcat(general, ccAffineMatrixInvert(general));
  const float got[6] = {product.a, product.b, product.c, product.d, product.tx, product.ty};
  const float want[6] = {1, 0, 0, 1, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;

  // The determinant 1*4 - 2*2 is 0, so inversion yields non-finite values rather than failing.
  const CCAffineMatrix singular = ccAffineMatrixInvert(ccAffineMatrixBuild(1, 2, 2, 4, 0, 0));
  EXPECT_FALSE(std::isfinite(singular.a));
}

TEST(AffineMatrix, ApplyToRectangleBoundsTheCorners) {
  const CCAffineMatrix r = ccAffineMatrixRotate(ccAffineMatrixIdentity, static_cast<float>(M_PI / 2));
  // A quarter turn sends the corners of the 4x2 rectangle to (0,0), (0,4), (-2,0) and (-2,4), so
  // the bounding box starts at (-2,0) and is 2 wide and 4 high.
  const CCRectangle out = ccAffineMatrixApplyToRectangle(CCRectangle(0, 0, 4, 2), r);
  EXPECT_NEAR(out.origin.x, -2, 1e-5);
  EXPECT_NEAR(out.origin.y, 0, 1e-5);
  EXPECT_NEAR(out.size.width, 2, 1e-5);
  EXPECT_NEAR(out.size.height, 4, 1e-5);
}
