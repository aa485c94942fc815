// The engine's 2D value types (point, extent, rectangle), the point helpers and the
// {x,y} / {{x,y},{w,h}} text forms used by property lists. Plain values; no allocation, no state.
#pragma once

#include <string>

namespace canvas {

class CCExtent;

// A position or a vector, in points unless the caller says otherwise.
class CCPoint {
 public:
  float x;
  float y;

  CCPoint();
  CCPoint(float x, float y);
  CCPoint(const CCPoint& other) = default;
  explicit CCPoint(const CCExtent& extent);
  CCPoint& operator=(const CCPoint& other) = default;

  CCPoint operator+(const CCPoint& p) const;
  CCPoint operator-(const CCPoint& p) const;
  CCPoint operator-() const;
  CCPoint operator*(float f) const;
  // f must not be 0.
  CCPoint operator/(float f) const;

  // Every field differs by less than the 32-bit float epsilon.
  bool equals(const CCPoint& p) const;
  CCPoint rotateAround(const CCPoint& pivot, float angle) const;
  float getLength() const;
  float getLengthSq() const;
  float dot(const CCPoint& p) const;
  float getDistance(const CCPoint& p) const;
  float getDistanceSq(const CCPoint& p) const;
};

// A size.
class CCExtent {
 public:
  float width;
  float height;

  CCExtent();
  CCExtent(float width, float height);
  CCExtent(const CCExtent& other) = default;
  explicit CCExtent(const CCPoint& point);
  CCExtent& operator=(const CCExtent& other) = default;

  void setExtent(float width, float height);
  CCExtent operator+(const CCExtent& e) const;
  CCExtent operator-(const CCExtent& e) const;
  CCExtent operator*(float f) const;
  CCExtent operator/(float f) const;
  bool equals(const CCExtent& e) const;
};

// Origin (lower-left corner in GL coordinates) and size; sizes are expected to be >= 0.
class CCRectangle {
 public:
  CCPoint origin;
  CCExtent size;

  CCRectangle();
  CCRectangle(float x, float y, float width, float height);
  CCRectangle(const CCRectangle& other) = default;
  CCRectangle& operator=(const CCRectangle& other) = default;

  void setRectangle(float x, float y, float width, float height);
  bool equals(const CCRectangle& r) const;
  float getMinX() const;
  float getMaxX() const;
  float getMinY() const;
  float getMaxY() const;
  // Edges count as inside; a NaN coordinate is outside.
  bool containsPoint(const CCPoint& p) const;
  // Rectangles that only touch along an edge or at a corner intersect.
  bool intersectsRectangle(const CCRectangle& r) const;
};

extern const CCPoint CCPointZero;
extern const CCExtent CCExtentZero;
extern const CCRectangle CCRectangleZero;

float ccPointDistance(const CCPoint& p, const CCPoint& q);
// (1, 0) when the length is exactly 0.
CCPoint ccPointNormalize(const CCPoint& p);
float ccPointToAngle(const CCPoint& p);
CCPoint ccPointLerp(const CCPoint& a, const CCPoint& b, float alpha);
// The bounds may come in either order.
float ccClampFloat(float value, float bound1, float bound2);
CCPoint ccPointClamp(const CCPoint& p, const CCPoint& corner1, const CCPoint& corner2);
CCPoint ccPointRotateAround(const CCPoint& p, const CCPoint& pivot, float angle);

// Parameters of the intersection of lines AB and CD: the point is A + s*(B-A) = C + t*(D-C).
// False for a degenerate line (A == B or C == D, s and t untouched) or for parallel distinct lines;
// coinciding lines give true with undivided s and t. Null out-pointers are not written.
bool ccLineIntersection(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* s,
                        float* t);
bool ccLineIntersection(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float& s,
                        float& t);

// Text forms {x,y}, {w,h} and {{x,y},{w,h}}; null or malformed text gives the zero value.
CCPoint ccPointFromString(const char* text);
CCPoint ccPointFromString(const std::string& text);
CCExtent ccExtentFromString(const char* text);
CCExtent ccExtentFromString(const std::string& text);
CCRectangle ccRectangleFromString(const char* text);
CCRectangle ccRectangleFromString(const std::string& text);

}  // namespace canvas
