// The run loop: timers on the manual clock, the main queue and the background queue.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"

namespace {

struct RunLoopTest : ::testing::Test {
  host::ManualClock clock;
  host::ScopedClock scoped{clock};
  host::RunLoop loop;
};

}  // namespace

TEST_F(RunLoopTest, TimersFireWhenDueEarliestFirst) {
  std::vector<std::string> fired;
  loop.addTimer(0.5, false, [&] { fired.push_back("once"); });
  host::RunLoop::TimerId rep = loop.addTimer(0.25, true, [&] { fired.push_back("rep"); });
  EXPECT_EQ(loop.runOnce(), 0u);
  clock.advance(0.25);
  loop.runOnce();
  clock.advance(0.25);
  loop.runOnce();
  // Both are due at 0.5 s: equal times fire in the order the timers were added.
  EXPECT_EQ(fired, (std::vector<std::string>{"rep", "once", "rep"}));
  // A late repeating timer fires once and is rescheduled from now.
  clock.advance(2.0);
  fired.clear();
  loop.runOnce();
  loop.runOnce();
  EXPECT_EQ(fired, (std::vector<std::string>{"rep"}));
  clock.advance(0.25);
  loop.runOnce();
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_TRUE(loop.cancelTimer(rep));
  EXPECT_FALSE(loop.cancelTimer(rep));
  EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(RunLoopTest, TimerCancelledInsideCallbacksIsSafe) {
  int own = 0, other = 0;
  host::RunLoop::TimerId second = 0;
  host::RunLoop::TimerId first = 0;
  first = loop.addTimer(0, true, [&] {
    ++own;
    loop.cancelTimer(first);   // destroys this very callback's timer
    loop.cancelTimer(second);  // and one due later in the same pass
  });
  second = loop.addTimer(0, true, [&] { ++other; });
  loop.runOnce();
  loop.runOnce();
  EXPECT_EQ(own, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(RunLoopTest, OtherThreadsPostToMainQueueInOrder) {
  std::vector<int> got;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) loop.post([&got, i] { got.push_back(i); });
  });
  worker.join();
  EXPECT_EQ(loop.runOnce(), 3u);
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
}

TEST_F(RunLoopTest, BackgroundTasksRunOffTheMainThreadAndHandBack) {
  std::thread::id mainId = std::this_thread::get_id();
  std::vector<int> results;
  std::atomic<bool> offMain{true};
  for (int i = 0; i < 5; ++i) {
    loop.postBackground([&, i] {
      if (std::this_thread::get_id() == mainId) offMain = false;
      loop.post([&results, i] { results.push_back(i * i); });
    });
  }
  loop.waitForBackground();
  loop.runOnce();
  EXPECT_TRUE(offMain);
  EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16}));
}

TEST_F(RunLoopTest, RunReturnsAfterStop) {
  int passes = 0;
  loop.post([&] { ++passes; });
  std::thread stopper([&] { loop.stop(); });
  stopper.join();
  loop.run();
  EXPECT_EQ(passes, 1);
}
