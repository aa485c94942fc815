// The 2D affine transform functions.
#include "engine/base/CCAffineMatrix.h"

#include <algorithm>
#include <cmath>

namespace canvas {

const CCAffineMatrix ccAffineMatrixIdentity = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

CCAffineMatrix ccAffineMatrixBuild(float a, float b, float c, float d, float tx, float ty) {
  return CCAffineMatrix{a, b, c, d, tx, ty};
}

CCAffineMatrix ccAffineMatrixBuildIdentity() { return ccAffineMatrixIdentity; }

// Example: with a = d = 2 and tx = 1, the point (3, 4) maps to (7, 8).
CCPoint ccAffineMatrixApplyToPoint(const CCPoint& point, const CCAffineMatrix& m) {
  const double x = point.x, y = point.y;
  return CCPoint(static_cast<float>(double(m.a) * x + double(m.c) * y + m.tx),
                 static_cast<float>(double(m.b) * x + double(m.d) * y + m.ty));
}

// Example: a quarter turn (a = 0, b = 1, c = -1, d = 0) maps the corners of (0, 0, 2, 1) to (0,0),
// (0,2), (-1,0) and (-1,2), giving the rectangle (-1, 0, 1, 2).
CCRectangle ccAffineMatrixApplyToRectangle(const CCRectangle& rect, const CCAffineMatrix& m) {
  const float minX = rect.getMinX(), maxX = rect.getMaxX(), minY = rect.getMinY(), maxY = rect.getMaxY();
  const CCPoint corners[4] = {
      ccAffineMatrixApplyToPoint(CCPoint(minX, minY), m), ccAffineMatrixApplyToPoint(CCPoint(maxX, minY), m),
      ccAffineMatrixApplyToPoint(CCPoint(minX, maxY), m), ccAffineMatrixApplyToPoint(CCPoint(maxX, maxY), m)};
  // Seeding the bounds with the first corner rather than with zero keeps the box correct when
  // every mapped corner lies on one side of an axis.
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const CCPoint& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return CCRectangle(left, bottom, right - left, top - bottom);
}

// Example: a scale of 2 translated by (3, 4) gets tx 6 and ty 8, because the offset passes through
// m's scale.
CCAffineMatrix ccAffineMatrixTranslate(const CCAffineMatrix& m, float tx, float ty) {
  return CCAffineMatrix{m.a, m.b, m.c, m.d, m.a * tx + m.c * ty + m.tx, m.b * tx + m.d * ty + m.ty};
}

// The result is m times the rotation, so a point is rotated first and then mapped by m; the
// translation is left unchanged.
CCAffineMatrix ccAffineMatrixRotate(const CCAffineMatrix& m, float angle) {
  const float sine = std::sin(angle);
  const float cosine = std::cos(angle);
  return CCAffineMatrix{m.a * cosine + m.c * sine,
                        m.b * cosine + m.d * sine,
                        m.c * cosine - m.a * sine,
                        m.d * cosine - m.b * sine,
                        m.tx,
                        m.ty};
}

CCAffineMatrix ccAffineMatrixConcat(const CCAffineMatrix& m1, const CCAffineMatrix& m2) {
  return CCAffineMatrix{m1.a * m2.a + m1.b * m2.c,           m1.a * m2.b + m1.b * m2.d,
                        m1.c * m2.a + m1.d * m2.c,           m1.c * m2.b + m1.d * m2.d,
                        m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
}

// Example: a scale of 2 with offset (6, 8) has determinant 4 and k 0.25, giving a scale of 0.5 and
// offset (-3, -4).
CCAffineMatrix ccAffineMatrixInvert(const CCAffineMatrix& m) {
  const float k = 1.0f / (m.a * m.d - m.b * m.c);
  return CCAffineMatrix{
      m.d * k, -m.b * k, -m.c * k, m.a * k, k * (m.c * m.ty - m.d * m.tx), k * (m.b * m.tx - m.a * m.ty)};
}

}  // namespace canvas
