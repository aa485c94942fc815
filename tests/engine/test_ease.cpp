// Ease actions: every curve at t = 0, 0.5 and 1, reverses, copies, timing and the elastic
// in-out period rule.
#include <functional>

#include "ActionTestKit.h"

using namespace canvas;
using actiontest::ActionTest;
using actiontest::Probe;

namespace {

// make wraps an inner action in one ease; at0, atHalf and at1 are the values the inner action must
// receive when the ease is updated at 0, 0.5 and 1.
struct EaseCase {
  const char* name;
  std::function<CCActionEase*(CCActionInterval*)> make;
  float at0, atHalf, at1;
};

// Rate-based rows follow from the rate as a power: "in 2" gives 0.5 squared = 0.25 and "out 2"
// gives 0.5 to the power 1/2 = 0.70710677. The in-out rows are symmetric and give 0.5, and the
// elastic and back rows overshoot past 0 or 1 at the half.
const EaseCase kEases[] = {
    {"plain", [](CCActionInterval* a) { return CCActionEase::create(a); }, 0.0f, 0.5f, 1.0f},
    {"in 2", [](CCActionInterval* a) { return CCEaseIn::create(a, 2.0f); }, 0.0f, 0.25f, 1.0f},
    {"out 2", [](CCActionInterval* a) { return CCEaseOut::create(a, 2.0f); }, 0.0f, 0.70710677f, 1.0f},
    {"in-out 2", [](CCActionInterval* a) { return CCEaseInOut::create(a, 2.0f); }, 0.0f, 0.5f, 1.0f},
    {"in-out 3", [](CCActionInterval* a) { return CCEaseInOut::create(a, 3.0f); }, 0.0f, 0.5f, 1.0f},
    {"exponential in", [](CCActionInterval* a) { return CCEaseExponentialIn::create(a); }, 0.0f, 0.03025f,
     1.0f},
    {"exponential out", [](CCActionInterval* a) { return CCEaseExponentialOut::create(a); }, 0.0f, 0.96875f,
     1.0f},
    {"exponential in-out", [](CCActionInterval* a) { return CCEaseExponentialInOut::create(a); },
     0.0f, 0.5f, 1.0f},
    {"sine in", [](CCActionInterval* a) { return CCEaseSineIn::create(a); }, 0.0f, 0.29289323f, 1.0f},
    {"sine out", [](CCActionInterval* a) { return CCEaseSineOut::create(a); }, 0.0f, 0.70710677f, 1.0f},
    {"sine in-out", [](CCActionInterval* a) { return CCEaseSineInOut::create(a); }, 0.0f, 0.5f, 1.0f},
    {"elastic in", [](CCActionInterval* a) { return CCEaseElasticIn::create(a); }, 0.0f, -0.015625f, 1.0f},
    {"elastic out", [](CCActionInterval* a) { return CCEaseElasticOut::create(a); }, 0.0f, 1.015625f, 1.0f},
    {"elastic in-out", [](CCActionInterval* a) { return CCEaseElasticInOut::create(a, 0.3f); }, 0.0f, 0.5f,
     1.0f},
    {"back in", [](CCActionInterval* a) { return CCEaseBackIn::create(a); }, 0.0f, -0.0876975f, 1.0f},
    {"back out", [](CCActionInterval* a) { return CCEaseBackOut::create(a); }, 0.0f, 1.0876975f, 1.0f},
};

}  // namespace

// Updates are sent straight to the ease, so no clock is involved. Each update must reach the inner
// Probe exactly once, giving three recorded values per curve.
TEST_F(ActionTest, EveryEaseAtStartHalfAndEnd) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    Probe* inner = Probe::create(2.0f);
    CCActionEase* ease = c.make(inner);
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(ease->getInnerAction(), inner);
    // The ease takes its duration from the inner action, here 2.
    EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f);
    start(ease);
    for (float t : {0.0f, 0.5f, 1.0f}) ease->update(t);
    ASSERT_EQ(inner->updates.size(), 3u);
    EXPECT_NEAR(inner->updates[0], c.at0, 1e-6f);
    // The half-way value gets a looser tolerance than the ends, whose values are fixed by the
    // curve.
    EXPECT_NEAR(inner->updates[1], c.atHalf, 2e-6f);
    EXPECT_NEAR(inner->updates[2], c.at1, 1e-6f);
  }
}

// These cases use exact equality, not a tolerance, for the ends that the curves must hit exactly.
TEST_F(ActionTest, ExactEndsWhereTheCurveHasThem) {
  struct Exact {
    const char* name;
    CCActionEase* (*make)(CCActionInterval*);
    float t, expected;
  };
  const Exact cases[] = {
      {"exponential in at 0",
       [](CCActionInterval* a) -> CCActionEase* { return CCEaseExponentialIn::create(a); }, 0.0f, 0.0f},
      {"exponential out at 1",
       [](CCActionInterval* a) -> CCActionEase* { return CCEaseExponentialOut::create(a); }, 1.0f, 1.0f},
      {"elastic in at 1", [](CCActionInterval* a) -> CCActionEase* { return CCEaseElasticIn::create(a); },
       1.0f, 1.0f},
      {"elastic out at 0", [](CCActionInterval* a) -> CCActionEase* { return CCEaseElasticOut::create(a); },
       0.0f, 0.0f},
  };
  for (const Exact& c : cases) {
    SCOPED_TRACE(c.name);
    Probe* inner = Probe::create(1.0f);
    CCActionEase* ease = c.make(inner);
    start(ease);
    ease->update(c.t);
    EXPECT_EQ(inner->updates.at(0), c.expected);
  }
}

// The ease is stepped over its own duration of 1: the step of 0 updates at 0, and the first step
// of 0.5 updates at 0.5, which rate 2 turns into 0.5 squared = 0.25 for the inner action.
TEST_F(ActionTest, EaseRunsItsOwnTimingAndStartsAndStopsTheInnerAction) {
  Probe* inner = Probe::create(1.0f);
  CCEaseIn* ease = CCEaseIn::create(inner, 2.0f);
  start(ease);
  EXPECT_EQ(inner->starts, 1);
  steps(ease, {0.0f, 0.5f, 0.5f});
  EXPECT_TRUE(ease->isDone());
  EXPECT_FLOAT_EQ(inner->updates[1], 0.25f);
  // The ease forwards eased times by calling the inner action's update only, so the inner action's
  // own elapsed time stays at 0.
  EXPECT_FLOAT_EQ(inner->getElapsed(), 0.0f);  // the inner action is never stepped
  ease->stop();
  EXPECT_EQ(inner->stops, 1);
}

// Exact equality at t = 1 for every table entry means no curve may leave any rounding residue at
// its end.
TEST_F(ActionTest, EveryEaseLandsExactlyOnItsEnd) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    Probe* inner = Probe::create(1.0f);
    CCActionEase* ease = c.make(inner);
    start(ease);
    ease->update(1.0f);
    EXPECT_EQ(inner->updates.at(0), 1.0f);
  }
  // An item sent home with an exponential ease arrives there.
  for (CCActionEase* (*make)(CCActionInterval*) :
       {+[](CCActionInterval* a) -> CCActionEase* { return CCEaseExponentialIn::create(a); },
        +[](CCActionInterval* a) -> CCActionEase* { return CCEaseExponentialInOut::create(a); }}) {
    // A move of 1000 units magnifies any residue in the eased end value, so the position must be
    // exactly 1000 after the full duration.
    node->setPosition(CCPoint(0, 0));
    CCActionEase* ease = make(CCMoveTo::create(1.0f, CCPoint(1000, 0)));
    start(ease);
    steps(ease, {0.0f, 0.5f, 0.5f});
    EXPECT_EQ(node->getPosition().x, 1000.0f);
  }
}

// Built with period 0, the ease keeps 0 through an update at an end and switches to 0.45 only on
// an update between the ends, here 0.25.
TEST_F(ActionTest, ElasticInOutWithPeriodZeroSpringsWithPointFourFive) {
  Probe* inner = Probe::create(1.0f);
  CCEaseElasticInOut* ease = CCEaseElasticInOut::create(inner, 0.0f);
  start(ease);
  ease->update(0.0f);
  EXPECT_EQ(ease->getPeriod(), 0.0f);  // the ends leave it alone
  ease->update(0.25f);
  EXPECT_FLOAT_EQ(ease->getPeriod(), 0.45f);
  EXPECT_NEAR(inner->updates.back(), 0.0119694f, 1e-6f);
}

// In and out variants of the exponential, sine, elastic and back eases reverse into each other.
// Plain, rate-based and in-out eases keep their class. Every reverse wraps a different inner
// action than the original.
TEST_F(ActionTest, EaseReversesPickTheMirrorClassAndRate) {
  struct Case {
    const char* name;
    CCActionEase* ease;
    const std::type_info& reversedType;
  };
  Case cases[] = {
      {"plain", CCActionEase::create(Probe::create(1)), typeid(CCActionEase)},
      {"in", CCEaseIn::create(Probe::create(1), 4.0f), typeid(CCEaseIn)},
      {"out", CCEaseOut::create(Probe::create(1), 4.0f), typeid(CCEaseOut)},
      {"in-out", CCEaseInOut::create(Probe::create(1), 4.0f), typeid(CCEaseInOut)},
      {"exp in", CCEaseExponentialIn::create(Probe::create(1)), typeid(CCEaseExponentialOut)},
      {"exp out", CCEaseExponentialOut::create(Probe::create(1)), typeid(CCEaseExponentialIn)},
      {"exp in-out", CCEaseExponentialInOut::create(Probe::create(1)), typeid(CCEaseExponentialInOut)},
      {"sine in", CCEaseSineIn::create(Probe::create(1)), typeid(CCEaseSineOut)},
      {"sine out", CCEaseSineOut::create(Probe::create(1)), typeid(CCEaseSineIn)},
      {"sine in-out", CCEaseSineInOut::create(Probe::create(1)), typeid(CCEaseSineInOut)},
      {"elastic in", CCEaseElasticIn::create(Probe::create(1), 0.6f), typeid(CCEaseElasticOut)},
      {"elastic out", CCEaseElasticOut::create(Probe::create(1), 0.6f), typeid(CCEaseElasticIn)},
      {"elastic in-out", CCEaseElasticInOut::create(Probe::create(1), 0.6f), typeid(CCEaseElasticInOut)},
      {"back in", CCEaseBackIn::create(Probe::create(1)), typeid(CCEaseBackOut)},
      {"back out", CCEaseBackOut::create(Probe::create(1)), typeid(CCEaseBackIn)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCActionEase* reversed = c.ease->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(typeid(*reversed), c.reversedType);
    EXPECT_NE(reversed->getInnerAction(), c.ease->getInnerAction());
    if (auto* rate = dynamic_cast<CCEaseRateAction*>(reversed)) {
      // Reversed in and out eases carry the reciprocal rate, 1/4 = 0.25, while in-out keeps 4
      // because it is its own mirror.
      float expected = dynamic_cast<CCEaseInOut*>(reversed) ? 4.0f : 0.25f;
      EXPECT_FLOAT_EQ(rate->getRate(), expected);
    }
    if (auto* elastic = dynamic_cast<CCEaseElastic*>(reversed)) {
      EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.6f);
    }
  }
}

// copy returns an object the caller must release, and the copy wraps a new inner Probe rather than
// sharing the original's.
TEST_F(ActionTest, EaseCopiesAreDeepAndKeepRateAndPeriod) {
  CCEaseOut* out = CCEaseOut::create(Probe::create(1.5f), 3.0f);
  CCEaseOut* outCopy = static_cast<CCEaseOut*>(out->copy());
  EXPECT_EQ(typeid(*outCopy), typeid(CCEaseOut));
  EXPECT_FLOAT_EQ(outCopy->getRate(), 3.0f);
  EXPECT_FLOAT_EQ(outCopy->getDuration(), 1.5f);
  EXPECT_NE(outCopy->getInnerAction(), out->getInnerAction());
  EXPECT_NE(dynamic_cast<Probe*>(outCopy->getInnerAction()), nullptr);
  outCopy->release();

  CCEaseElasticIn* elastic = CCEaseElasticIn::create(Probe::create(1.0f), 0.7f);
  CCEaseElasticIn* elasticCopy = static_cast<CCEaseElasticIn*>(elastic->copy());
  EXPECT_FLOAT_EQ(elasticCopy->getPeriod(), 0.7f);
  elasticCopy->release();
}
