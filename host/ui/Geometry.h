// Plain geometry of the view layer, in points: Point, Size, Rect, the affine Transform and the
// RGBA Color. Coordinates have their origin at the top-left, y growing downwards.
#pragma once

#include <algorithm>
#include <cmath>

namespace host {

struct Point {
  float x = 0, y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
};

struct Size {
  float width = 0, height = 0;
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(float x, float y, float w, float h) : origin{x, y}, size{w, h} {}
  Rect(Point o, Size s) : origin(o), size(s) {}

  float minX() const { return std::min(origin.x, origin.x + size.width); }
  float minY() const { return std::min(origin.y, origin.y + size.height); }
  float maxX() const { return std::max(origin.x, origin.x + size.width); }
  float maxY() const { return std::max(origin.y, origin.y + size.height); }
  float midX() const { return origin.x + size.width / 2; }
  float midY() const { return origin.y + size.height / 2; }
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
  // Half-open: the left and top edges are inside, the right and bottom edges are not.
  bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
  // Overlap of positive area (rectangles that only touch do not intersect).
  bool intersects(const Rect& o) const {
    return minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
  }
  Rect intersection(const Rect& o) const {
    float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
    float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform identity() { return Transform(); }
  static Transform scale(float sx, float sy) { return Transform{sx, 0, 0, sy, 0, 0}; }
  static Transform translation(float x, float y) { return Transform{1, 0, 0, 1, x, y}; }
  static Transform rotation(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return Transform{cs, sn, -sn, cs, 0, 0};
  }

  bool isIdentity() const { return *this == Transform(); }
  Point apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform followed by other.
  Transform then(const Transform& o) const {
    return Transform{a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c,
                     c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
  }
  // The inverse; the identity when the transform cannot be inverted.
  Transform inverted() const {
    float det = a * d - b * c;
    if (det == 0) return Transform();
    return Transform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  // Bounding box of a transformed rectangle.
  Rect applyToRect(const Rect& r) const {
    Point p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                  apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  bool operator==(const Transform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
  bool operator!=(const Transform& o) const { return !(*this == o); }
};

// Straight (not premultiplied) colour, channels 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  static Color clear() { return Color{0, 0, 0, 0}; }
  static Color black() { return Color{0, 0, 0, 1}; }
  static Color white() { return Color{1, 1, 1, 1}; }
  static Color green() { return Color{0, 1, 0, 1}; }
  static Color rgb255(int r, int g, int b, float alpha = 1) {
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, alpha};
  }
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color& o) const { return !(*this == o); }
};

}  // namespace host
