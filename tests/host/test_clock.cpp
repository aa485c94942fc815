// The clock slot, the manual clock and the seedable random source.
#include <gtest/gtest.h>

#include <set>

#include "host/host.h"

TEST(HostClock, RealByDefaultManualWhileInstalled) {
  host::Clock& real = host::Clock::current();
  int64_t before = real.nowMicroseconds();
  EXPECT_GT(before, 1600000000000000LL);  // after 2020: a wall clock, not a monotonic one

  host::ManualClock manual(5000000);
  {
    // The scoped clock is installed only for this block. At its end the real clock comes back.
    host::ScopedClock scoped(manual);
    EXPECT_EQ(&host::Clock::current(), &manual);
    EXPECT_EQ(host::Clock::current().nowMicroseconds(), 5000000);
    // advance takes seconds and rounds to microseconds. 1/60 s is 16666.67 µs, which rounds to
    // 16667, so the time becomes 5016667. Then -2 s gives 3016667.
    manual.advance(1.0 / 60);
    EXPECT_EQ(manual.nowMicroseconds(), 5016667);
    manual.advance(-2.0);  // a wall clock can step backwards
    EXPECT_EQ(manual.nowMicroseconds(), 3016667);
    EXPECT_DOUBLE_EQ(manual.nowSeconds(), 3.016667);
    manual.setMicroseconds(42);
    EXPECT_EQ(host::Clock::current().nowMicroseconds(), 42);
  }
  EXPECT_EQ(&host::Clock::current(), &real);
}

TEST(HostRandom, SeededSequencesRepeatAndStayInRange) {
  // Two sources with the same seed give the same sequence.
  host::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());

  a.seed(11);
  b.seed(11);
  std::set<uint32_t> seen;
  for (int i = 0; i < 1000; ++i) {
    // uniform(6) stays in [0, 6), and 1000 draws hit all six values.
    uint32_t v = a.uniform(6);
    ASSERT_EQ(v, b.uniform(6));
    ASSERT_LT(v, 6u);
    seen.insert(v);
    double d = a.nextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    float f = a.nextFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    // b makes the same draws as a so the two stay in step.
    b.nextDouble();
    b.nextFloat();
  }
  EXPECT_EQ(seen.size(), 6u);
  // uniform(0) returns 0.
  EXPECT_EQ(a.uniform(0), 0u);
}
