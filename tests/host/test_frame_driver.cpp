// The frame driver that stands in for the display link.
#include <gtest/gtest.h>

#include <memory>

#include "host/host.h"

namespace {

struct FrameDriverTest : ::testing::Test {
  host::ManualClock clock;
  host::ScopedClock scoped{clock};
  host::RunLoop loop;

  // Advances the clock in 1/60 s refreshes, running the loop after each; returns callbacks seen.
  void refresh(int count) {
    for (int i = 0; i < count; ++i) {
      clock.advance(1.0 / 60);
      loop.runOnce();
    }
  }
};

}  // namespace

TEST_F(FrameDriverTest, CallsBackEveryIntervalRefreshes) {
  int calls = 0;
  host::FrameDriver driver(loop, [&] { ++calls; });
  refresh(3);
  EXPECT_EQ(calls, 0);  // not started
  driver.start();
  refresh(60);
  EXPECT_EQ(calls, 60);
  driver.setFrameInterval(15);  // 0.25 s, as a paused director asks
  calls = 0;
  refresh(60);
  EXPECT_EQ(calls, 4);
  driver.setFrameInterval(0);
  EXPECT_EQ(driver.frameInterval(), 1);
  driver.invalidate();
  EXPECT_FALSE(driver.isRunning());
  calls = 0;
  refresh(10);
  EXPECT_EQ(calls, 0);
}

TEST_F(FrameDriverTest, SurvivesBeingDestroyedInsideItsCallback) {
  int calls = 0;
  std::unique_ptr<host::FrameDriver> driver;
  driver = std::make_unique<host::FrameDriver>(loop, [&] {
    ++calls;
    driver.reset();
  });
  driver->start();
  refresh(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(driver, nullptr);
  EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(FrameDriverTest, RestartingInsideItsCallbackKeepsOneTimer) {
  int calls = 0;
  host::FrameDriver* self = nullptr;
  host::FrameDriver driver(loop, [&] {
    ++calls;
    self->setFrameInterval(2);
  });
  self = &driver;
  driver.start();
  refresh(9);
  EXPECT_EQ(calls, 5);  // at refresh 1, then every second refresh
  EXPECT_EQ(loop.timerCount(), 1u);
}
