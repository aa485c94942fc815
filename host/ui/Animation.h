// Animations of view properties on the host clock. A block animation (View::animate) records
// every animatable property that its block changes: the model takes the new value at once and
// what is drawn moves from the old to the new value over the duration. A basic animation
// (View::addAnimation) moves what is drawn without touching the model, then lets it snap back.
// Values are computed from the clock whenever they are read; completions run from timers on the
// main run loop, so tests advance a manual clock and run the loop instead of sleeping.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "host/ui/Geometry.h"

namespace host {

enum class AnimatedProperty { Alpha, Center, BoundsSize, BoundsOrigin, Transform, BackgroundColor };

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// Options of a block animation.
enum AnimationOptions : unsigned {
  kAnimationNone = 0,
  kAnimationRepeat = 1u << 0,       // repeats for ever (no completion)
  kAnimationAutoreverse = 1u << 1,  // runs forward, then back
  kAnimationCurveEaseInOut = 0,     // the default curve
  kAnimationCurveEaseIn = 1u << 16,
  kAnimationCurveEaseOut = 2u << 16,
  kAnimationCurveLinear = 3u << 16,
};

// Up to six floats: one for alpha, two for points and sizes, six for a transform, four for colour.
using AnimatedValue = std::array<float, 6>;

AnimatedValue animatedValue(float v);
AnimatedValue animatedValue(Point p);
AnimatedValue animatedValue(Size s);
AnimatedValue animatedValue(const Transform& t);
AnimatedValue animatedValue(const Color& c);

// The shape of a basic animation (a layer animation that leaves the model alone).
struct BasicAnimation {
  AnimatedProperty property = AnimatedProperty::Center;
  AnimatedValue from{};
  AnimatedValue to{};
  double duration = 0.25;
  float repeatCount = 0;  // 0 and 1 both run once; infinity runs for ever
  bool autoreverses = false;
  AnimationCurve curve = AnimationCurve::Linear;
};

class AnimationGroup;

// One running animation of one property of one view.
struct PropertyAnimation {
  AnimatedProperty property = AnimatedProperty::Alpha;
  std::string key;  // empty for block animations
  AnimatedValue from{};
  AnimatedValue to{};
  double begin = 0;     // clock seconds at which it starts moving (after any delay)
  double duration = 0;  // one forward run
  float repeatCount = 0;
  bool autoreverses = false;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  std::shared_ptr<AnimationGroup> group;  // the block animation it belongs to, if any

  // Clock seconds at which it ends; infinity for one that repeats for ever.
  double end() const;
  // The value shown at time now (from before it begins, the end value once ended).
  AnimatedValue valueAt(double now) const;
};

// Eases a linear progress 0..1 along a curve.
float applyCurve(AnimationCurve curve, float t);

}  // namespace host
