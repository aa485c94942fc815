// Property animation values over time, and the easing curves.
#include "host/ui/Animation.h"

#include <cmath>

namespace host {

// Slots the value type does not use are zero, so they interpolate as zero.
AnimatedValue animatedValue(float v) { return {v, 0, 0, 0, 0, 0}; }
AnimatedValue animatedValue(Point p) { return {p.x, p.y, 0, 0, 0, 0}; }
AnimatedValue animatedValue(Size s) { return {s.width, s.height, 0, 0, 0, 0}; }
AnimatedValue animatedValue(const Transform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }
AnimatedValue animatedValue(const Color& c) { return {c.r, c.g, c.b, c.a, 0, 0}; }

namespace {

// A cubic Bezier from (0,0) to (1,1) with control points (x1,y1), (x2,y2), solved for x = t.
float bezier(float x1, float y1, float x2, float y2, float t) {
  auto coord = [](float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  // Bisection on s for 40 steps finds where the x polynomial reaches t, which relies on x rising
  // with s; then y is evaluated at that s.
  float lo = 0, hi = 1, s = t;
  for (int i = 0; i < 40; ++i) {
    s = (lo + hi) / 2;
    if (coord(x1, x2, s) < t) lo = s; else hi = s;
  }
  return coord(y1, y2, s);
}

}  // namespace

float applyCurve(AnimationCurve curve, float t) {
  // Progress outside 0..1 is clamped to the endpoints before any curve is applied.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: return bezier(0.42f, 0, 1, 1, t);
    case AnimationCurve::EaseOut: return bezier(0, 0, 0.58f, 1, t);
    // EaseInOut breaks out to the shared return below, which also serves any value not listed.
    case AnimationCurve::EaseInOut: break;
  }
  return bezier(0.42f, 0, 0.58f, 1, t);
}

namespace {

double cycleLength(const PropertyAnimation& a) { return a.autoreverses ? 2 * a.duration : a.duration; }

}  // namespace

double PropertyAnimation::end() const {
  // An animation that repeats for ever has no end time.
  if (std::isinf(repeatCount)) return std::numeric_limits<double>::infinity();
  // A repeatCount of 0 and of 1 both give one cycle. A fractional count such as 2.5 runs two and a
  // half cycles.
  double cycles = repeatCount > 0 ? repeatCount : 1;
  return begin + cycleLength(*this) * cycles;
}

AnimatedValue PropertyAnimation::valueAt(double now) const {
  float progress;
  if (now <= begin) {
    progress = 0;
  } else if (now >= end()) {
    // Ends where the last cycle ends: back at the start for an auto-reversed run.
    double cycles = repeatCount > 0 ? repeatCount : 1;
    // The final value depends on the fraction of the last cycle. With repeatCount 2.5 and duration
    // 1, autoreversing gives a cycle of 2 and x = 1, so progress is 1; without autoreverse, x =
    // 0.5 and progress is 0.5.
    double frac = cycles - std::floor(cycles);
    if (frac == 0) progress = autoreverses ? 0 : 1;
    else {
      double x = frac * cycleLength(*this);
      progress = x < duration ? float(x / duration) : float(1 - (x - duration) / duration);
    }
  } else if (duration <= 0) {
    progress = 1;
  } else {
    // In the second half of an autoreversed cycle, progress runs back down. With duration 1 and
    // 1.25 s elapsed, x = 1.25 gives progress 0.75.
    double x = std::fmod(now - begin, cycleLength(*this));
    progress = x < duration ? float(x / duration) : float(1 - (x - duration) / duration);
  }
  float eased = applyCurve(curve, progress);
  AnimatedValue out;
  // Every slot is interpolated linearly by the eased progress.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = from[i] + (to[i] - from[i]) * eased;
  return out;
}

}  // namespace host
