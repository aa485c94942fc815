// Elastic eases.
#include "engine/actions/CCEaseElastic.h"

#include <cmath>

namespace canvas {

namespace {
// period_ is measured in units of t; this turns the phase into radians for sinf.
constexpr float kTwoPi = 3.1415927f * 2.0f;

// Shared by every elastic create: a failed init releases the new ease and gives null; the period
// is set only after a successful init.
template <class T>
T* createElastic(CCActionInterval* action, float period) {
  T* ease = new T();
  if (!ease->initWithAction(action)) {
    ease->release();
    return nullptr;
  }
  ease->setPeriod(period);
  ease->autorelease();
  return ease;
}
}  // namespace

CCObject* CCEaseElastic::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseElastic* copy = copyObject<CCEaseElastic>(copyTarget, local);
  CCActionEase::copyWithTarget(copyTarget);
  // The period lives in this class, so the base copy cannot carry it.
  copy->period_ = period_;
  return copy;
}

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* action) { return create(action, 0.3f); }
CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* action, float period) {
  return createElastic<CCEaseElasticIn>(action, period);
}

CCObject* CCEaseElasticIn::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseElasticIn* copy = copyObject<CCEaseElasticIn>(copyTarget, local);
  CCEaseElastic::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseElasticIn::update(float t) {
  float e = t;
  // The ends are passed through exactly: at t = 0 the formula alone gives a small nonzero value,
  // its factor 2^-10 not being zero.
  if (t != 0.0f && t != 1.0f) {
    // The quarter-period shift puts the sine at sin(-π/2) = -1 when u = 0, so t = 1 would give
    // exactly 1.
    float s = period_ / 4.0f;
    float u = t - 1.0f;
    e = -exp2f(10.0f * u) * sinf((u - s) * kTwoPi / period_);
  }
  innerAction_->update(e);
}

CCActionEase* CCEaseElasticIn::reverse() {
  return CCEaseElasticOut::create(innerAction_->reverse(), period_);
}

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* action) { return create(action, 0.3f); }
CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* action, float period) {
  return createElastic<CCEaseElasticOut>(action, period);
}

CCObject* CCEaseElasticOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseElasticOut* copy = copyObject<CCEaseElasticOut>(copyTarget, local);
  CCEaseElastic::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseElasticOut::update(float t) {
  float e = t;
  if (t != 0.0f && t != 1.0f) {
    float s = period_ / 4.0f;
    // Here the shift makes t = 0 give 1 + (−1) = 0, and the 2^(-10t) factor shrinks the swing
    // toward 1.
    e = exp2f(-10.0f * t) * sinf((t - s) * kTwoPi / period_) + 1.0f;
  }
  innerAction_->update(e);
}

CCActionEase* CCEaseElasticOut::reverse() {
  return CCEaseElasticIn::create(innerAction_->reverse(), period_);
}

CCEaseElasticInOut* CCEaseElasticInOut::create(CCActionInterval* action, float period) {
  return createElastic<CCEaseElasticInOut>(action, period);
}

CCObject* CCEaseElasticInOut::copyWithTarget(CCCopyTarget* copyTarget) {
  CCCopyTarget local;
  CCEaseElasticInOut* copy = copyObject<CCEaseElasticInOut>(copyTarget, local);
  CCEaseElastic::copyWithTarget(copyTarget);
  return copy;
}

void CCEaseElasticInOut::update(float t) {
  float e = t;
  if (t != 0.0f && t != 1.0f) {
    // A period of 0 would divide by zero below; the replacement is stored and kept for later
    // updates and reverses.
    if (period_ == 0.0f) period_ = 0.3f * 1.5f;
    float s = period_ / 4.0f;
    // u runs from -1 to 1: the first half is the ease-in and the second the ease-out, each scaled
    // by 0.5; at t = 0.5 the second branch gives exactly 0.5.
    float u = t * 2.0f - 1.0f;
    if (u < 0.0f) {
      e = -0.5f * exp2f(10.0f * u) * sinf((u - s) * kTwoPi / period_);
    } else {
      e = exp2f(-10.0f * u) * sinf((u - s) * kTwoPi / period_) * 0.5f + 1.0f;
    }
  }
  innerAction_->update(e);
}

CCActionEase* CCEaseElasticInOut::reverse() {
  // The curve is symmetric, so it is its own reverse, with the current period.
  return CCEaseElasticInOut::create(innerAction_->reverse(), period_);
}

}  // namespace canvas
