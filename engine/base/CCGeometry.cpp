// Point, extent and rectangle arithmetic, the point helpers and the text-form parsers.
#include "engine/base/CCGeometry.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace canvas {

namespace {

// The tolerance is absolute, not relative: near 1000.0f adjacent floats are about 6.1e-5 apart,
// far more than FLT_EPSILON (about 1.19e-7), so large values compare equal only when identical.
bool nearlyEqual(float a, float b) { return std::fabs(a - b) < FLT_EPSILON; }

// Parses "{a,b}": the text between the first '{' and the first '}' holds exactly two
// non-empty comma-separated numbers (read with atof). False when malformed.
bool parsePair(const std::string& text, float& first, float& second) {
  if (text.empty()) return false;
  const size_t open = text.find('{');
  const size_t close = text.find('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  // For "{3.5, 2}" the inner text is "3.5, 2"; anything outside the first brace pair is ignored,
  // so "x{1,2}y" still parses.
  const std::string inner = text.substr(open + 1, close - open - 1);
  // A nested brace is refused, so rectangle text such as "{{1,2},{3,4}}" is not taken as a pair:
  // its inner text is "{1,2".
  if (inner.empty() || inner.find('{') != std::string::npos) return false;
  const size_t comma = inner.find(',');
  // Exactly one comma is allowed; "{1,2,3}" fails here.
  if (comma == std::string::npos || inner.find(',', comma + 1) != std::string::npos) return false;
  const std::string a = inner.substr(0, comma);
  const std::string b = inner.substr(comma + 1);
  if (a.empty() || b.empty()) return false;
  // atof skips leading spaces and stops at the first character it cannot read, so " 2" gives 2 and
  // "abc" gives 0 without failing.
  first = static_cast<float>(std::atof(a.c_str()));
  second = static_cast<float>(std::atof(b.c_str()));
  return true;
}

bool parseRectangle(const std::string& text, CCRectangle& out) {
  const size_t open = text.find('{');
  size_t close = text.find('}');
  // The third '}' is taken as the outer closing brace; with fewer than three, close ends as npos
  // and parsing fails.
  for (int more = 0; more < 2 && close != std::string::npos; ++more) close = text.find('}', close + 1);
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  // For "{{1,2},{3,4}}" close is 12 and the inner text is "{1,2},{3,4}".
  const std::string inner = text.substr(open + 1, close - open - 1);
  const size_t firstClose = inner.find('}');
  if (firstClose == std::string::npos) return false;
  // The separating comma is the first one after the first inner '}', index 5 in the example, which
  // splits the text into "{1,2}" and "{3,4}".
  const size_t comma = inner.find(',', firstClose);
  if (comma == std::string::npos) return false;
  float x = 0, y = 0, w = 0, h = 0;
  if (!parsePair(inner.substr(0, comma), x, y) || !parsePair(inner.substr(comma + 1), w, h)) return false;
  out.setRectangle(x, y, w, h);
  return true;
}

}  // namespace

// These are the values the parsers return for null or malformed text.
const CCPoint CCPointZero(0.0f, 0.0f);
const CCExtent CCExtentZero(0.0f, 0.0f);
const CCRectangle CCRectangleZero(0.0f, 0.0f, 0.0f, 0.0f);

// CCPoint

CCPoint::CCPoint() : x(0.0f), y(0.0f) {}
CCPoint::CCPoint(float x, float y) : x(x), y(y) {}
CCPoint::CCPoint(const CCExtent& extent) : x(extent.width), y(extent.height) {}

CCPoint CCPoint::operator+(const CCPoint& p) const { return CCPoint(x + p.x, y + p.y); }
CCPoint CCPoint::operator-(const CCPoint& p) const { return CCPoint(x - p.x, y - p.y); }
CCPoint CCPoint::operator-() const { return CCPoint(-x, -y); }
CCPoint CCPoint::operator*(float f) const { return CCPoint(x * f, y * f); }
CCPoint CCPoint::operator/(float f) const { return CCPoint(x / f, y / f); }

bool CCPoint::equals(const CCPoint& p) const { return nearlyEqual(x, p.x) && nearlyEqual(y, p.y); }

// The angle is in radians and counter-clockwise: (1,0) rotated by pi/2 around (0,0) gives v=(1,0),
// cos 0, sin 1, so (0,1).
CCPoint CCPoint::rotateAround(const CCPoint& pivot, float angle) const {
  const CCPoint v = *this - pivot;
  const float cosa = std::cos(angle);
  const float sina = std::sin(angle);
  return pivot + CCPoint(v.x * cosa - v.y * sina, v.x * sina + v.y * cosa);
}

float CCPoint::getLength() const { return std::sqrt(x * x + y * y); }
// Dotting the point with itself gives the squared length without a square root.
float CCPoint::getLengthSq() const { return dot(*this); }
float CCPoint::dot(const CCPoint& p) const { return x * p.x + y * p.y; }
float CCPoint::getDistance(const CCPoint& p) const { return (*this - p).getLength(); }
float CCPoint::getDistanceSq(const CCPoint& p) const { return (*this - p).getLengthSq(); }

// CCExtent

CCExtent::CCExtent() : width(0.0f), height(0.0f) {}
CCExtent::CCExtent(float width, float height) : width(width), height(height) {}
CCExtent::CCExtent(const CCPoint& point) : width(point.x), height(point.y) {}

void CCExtent::setExtent(float w, float h) {
  width = w;
  height = h;
}
CCExtent CCExtent::operator+(const CCExtent& e) const { return CCExtent(width + e.width, height + e.height); }
CCExtent CCExtent::operator-(const CCExtent& e) const { return CCExtent(width - e.width, height - e.height); }
CCExtent CCExtent::operator*(float f) const { return CCExtent(width * f, height * f); }
CCExtent CCExtent::operator/(float f) const { return CCExtent(width / f, height / f); }
bool CCExtent::equals(const CCExtent& e) const {
  return nearlyEqual(width, e.width) && nearlyEqual(height, e.height);
}

// CCRectangle

CCRectangle::CCRectangle() {}
CCRectangle::CCRectangle(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

void CCRectangle::setRectangle(float x, float y, float width, float height) {
  origin = CCPoint(x, y);
  size = CCExtent(width, height);
}
bool CCRectangle::equals(const CCRectangle& r) const {
  return origin.equals(r.origin) && size.equals(r.size);
}
float CCRectangle::getMinX() const { return origin.x; }
float CCRectangle::getMaxX() const { return origin.x + size.width; }
float CCRectangle::getMinY() const { return origin.y; }
float CCRectangle::getMaxY() const { return origin.y + size.height; }

bool CCRectangle::containsPoint(const CCPoint& p) const {
  // Written as positive comparisons so that NaN falls outside.
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// The comparisons are strict, so edges that only touch count as overlapping: (0,0,1,1) and
// (1,0,1,1) give 1 < 1, which is false, so they intersect.
bool CCRectangle::intersectsRectangle(const CCRectangle& r) const {
  return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
           r.getMaxY() < getMinY());
}

// Point functions

float ccPointDistance(const CCPoint& p, const CCPoint& q) { return (p - q).getLength(); }

CCPoint ccPointNormalize(const CCPoint& p) {
  const float length = p.getLength();
  // An exact zero length would make the division 0/0, so a fixed unit vector is returned instead.
  if (length == 0.0f) return CCPoint(1.0f, 0.0f);
  return p / length;
}

// atan2 gives radians in (-pi, pi]; (0,1) gives pi/2.
float ccPointToAngle(const CCPoint& p) { return std::atan2(p.y, p.x); }

CCPoint ccPointLerp(const CCPoint& a, const CCPoint& b, float alpha) {
  // alpha 0 gives a and 1 gives b; values outside [0,1] extrapolate along the line.
  return a * (1.0f - alpha) + b * alpha;
}

float ccClampFloat(float value, float bound1, float bound2) {
  // For (5, 10, 0) the bounds are swapped to (0, 10) and 5 is returned.
  if (bound1 > bound2) std::swap(bound1, bound2);
  if (value < bound1) return bound1;
  // A NaN value fails both comparisons and comes back as the upper bound.
  if (value < bound2) return value;
  return bound2;
}

CCPoint ccPointClamp(const CCPoint& p, const CCPoint& corner1, const CCPoint& corner2) {
  return CCPoint(ccClampFloat(p.x, corner1.x, corner2.x), ccClampFloat(p.y, corner1.y, corner2.y));
}

CCPoint ccPointRotateAround(const CCPoint& p, const CCPoint& pivot, float angle) {
  return p.rotateAround(pivot, angle);
}

bool ccLineIntersection(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* s,
                        float* t) {
  // A line whose two points are exactly equal has no direction, so nothing is written.
  if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;
  const CCPoint BA = B - A;
  const CCPoint DC = D - C;
  const CCPoint AC = A - C;
  // The denominator is the 2D cross product of the two directions; zero means they are parallel.
  const float denominator = BA.x * DC.y - DC.x * BA.y;
  // With A(0,0), B(2,0), C(1,-1), D(1,1): BA=(2,0), DC=(0,2), AC=(-1,1), denominator 4, sv 2 and
  // tv 2; after division both are 0.5, and both lines meet at (1,0).
  float sv = DC.x * AC.y - DC.y * AC.x;
  float tv = BA.x * AC.y - BA.y * AC.x;
  bool result = true;
  if (denominator == 0.0f) {
    // Coinciding lines when a numerator vanishes, parallel otherwise.
    result = (sv == 0.0f || tv == 0.0f);
  } else {
    sv /= denominator;
    tv /= denominator;
  }
  // For parallel lines the undivided numerators are still written, even though the result is
  // false.
  if (s) *s = sv;
  if (t) *t = tv;
  return result;
}

bool ccLineIntersection(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float& s,
                        float& t) {
  // Both addresses are always valid here, so s and t are written unless a line is degenerate.
  return ccLineIntersection(A, B, C, D, &s, &t);
}

// Text forms

CCPoint ccPointFromString(const char* text) {
  // A null pointer gives the zero value instead of building a std::string from null.
  return text ? ccPointFromString(std::string(text)) : CCPointZero;
}

CCPoint ccPointFromString(const std::string& text) {
  float x = 0, y = 0;
  return parsePair(text, x, y) ? CCPoint(x, y) : CCPointZero;
}

CCExtent ccExtentFromString(const char* text) {
  return text ? ccExtentFromString(std::string(text)) : CCExtentZero;
}

CCExtent ccExtentFromString(const std::string& text) {
  float w = 0, h = 0;
  return parsePair(text, w, h) ? CCExtent(w, h) : CCExtentZero;
}

CCRectangle ccRectangleFromString(const char* text) {
  return text ? ccRectangleFromString(std::string(text)) : CCRectangleZero;
}

CCRectangle ccRectangleFromString(const std::string& text) {
  CCRectangle rect;
  // rect is filled only when parsing succeeds; otherwise the shared zero rectangle is returned.
  return parseRectangle(text, rect) ? rect : CCRectangleZero;
}

}  // namespace canvas
