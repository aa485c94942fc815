// The three interpolation curves.
#include "audio/CDFloatInterpolator.h"

#include <cmath>

#include "audio/CDConfig.h"

namespace Chime {

bool CDFloatInterpolator::init(int type, float startVal, float endVal) {
  interpolationType_ = type;
  start_ = startVal;
  end_ = endVal;
  (void)lastValue_;
  return true;
}

float CDFloatInterpolator::interpolate(float t) {
  // Any t of 1 or more, even past 1, answers the end value exactly.
  if (t >= 1.0f) return end_;
  switch (interpolationType_) {
    case kIT_Linear:
      return start_ + (end_ - start_) * t;
    case kIT_SCurve: {
      const double td = t;
      // Smoothstep 3t² − 2t³ is computed in double: t = 0.25 gives 0.15625, so a curve from 0 to
      // 10 yields about 1.56.
      const float y = static_cast<float>(td * td * (3.0 - 2.0 * td));
      return start_ + (end_ - start_) * y;
    }
    case kIT_Exponential: {
      float y;
      // Rising curves ease in as 2^(10(t−1)) − 0.001 (t = 0.5 gives 0.03025); falling curves ease
      // out as 1 − 2^(−10t).
      if (end_ > start_) y = t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
      else y = 1.0f - std::pow(2.0f, -10.0f * t);
      return start_ + (end_ - start_) * y;
    }
    default:
      return 0.0f;
  }
}

}  // namespace Chime
