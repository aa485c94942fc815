// The activity indicator's dots.
#include "host/ui/ActivityIndicator.h"

#include <algorithm>
#include <cmath>

#include "host/foundation/Clock.h"
#include "host/ui/ViewPainter.h"

namespace host {

// The indicator starts hidden and ignores touches until startAnimating is called.
ActivityIndicator::ActivityIndicator(Rect frame) : View(frame) {
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivityIndicator::startAnimating() {
  // Only a start from the stopped state resets the phase; calling it again while animating keeps
  // the dots turning smoothly.
  if (!animating_) startedAt_ = Clock::current().nowSeconds();
  animating_ = true;
  setHidden(false);
}

void ActivityIndicator::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // While animating, the indicator stays visible; a changed setting takes effect at stopAnimating.
  if (!animating_) setHidden(hides);
}

void ActivityIndicator::drawContent(ViewPainter& painter) {
  Rect b = bounds();
  float radius = std::min(b.size.width, b.size.height) / 2;
  float dot = std::max(1.0f, radius / 3);
  int lead = 0;
  // The lead dot comes from the fraction of the current second scaled to kDots. For example, 2.3 s
  // after the start gives 0.3 * 8 = 2.4, so dot 2 leads.
  if (animating_) lead = int(std::fmod(Clock::current().nowSeconds() - startedAt_, 1.0) * kDots) % kDots;
  for (int i = 0; i < kDots; ++i) {
    float angle = float(i) / kDots * 6.2831853f - 1.5707963f;
    float cx = b.midX() + std::cos(angle) * (radius - dot / 2);
    float cy = b.midY() + std::sin(angle) * (radius - dot / 2);
    int age = (lead - i + kDots) % kDots;  // 0 is the brightest
    Color c = color_;
    // Alpha fades with age: age 0 keeps full alpha, and age 7 keeps 1 - 0.8 * 7 / 8 = 0.3.
    c.a *= 1.0f - 0.8f * age / kDots;
    painter.fillRect(Rect(cx - dot / 2, cy - dot / 2, dot, dot), c);
  }
}

}  // namespace host
