// The run loop: timers on the manual clock, the main queue and the background queue.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "RefusedThreads.h"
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

// With no room for a worker thread, the background work is done all the same: on the loop's own
// thread, in order, after the caller has returned; one line says so.
TEST_F(RunLoopTest, WithoutAWorkerThreadBackgroundTasksRunOnTheLoopsThread) {
  testsupport::LogCapture log;
  testsupport::RefusedThreads refused;
  std::vector<std::thread::id> ranOn;
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    loop.postBackground([&, i] {
      ranOn.push_back(std::this_thread::get_id());
      order.push_back(i);
      loop.post([&order, i] { order.push_back(10 + i); });
    });
  }
  EXPECT_TRUE(order.empty()) << "not run inside postBackground";
  loop.runOnce();
  loop.runOnce();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10, 11, 12}));
  EXPECT_EQ(ranOn, std::vector<std::thread::id>(3, std::this_thread::get_id()));
  EXPECT_EQ(
      log.text(),
      "Threads: no thread could be started for the background queue (Resource temporarily unavailable); its "
      "transfers fail at once and its other work runs on the main thread\n");
}

// What the header promises holds across a refused start: waitForBackground returns once every task
// posted so far has run (the waiting thread runs them when there is no worker), and a worker that
// starts later runs its tasks after those still waiting, one at a time.
TEST_F(RunLoopTest, WaitingAndPostingOrderHoldWhenAWorkerWasRefused) {
  std::mutex mutex;
  std::vector<std::string> ran;
  auto task = [&](std::string name) {
    return [&, name] {
      std::lock_guard<std::mutex> lock(mutex);
      ran.push_back(name);
    };
  };
  {
    testsupport::RefusedThreads refused;
    loop.postBackground(task("a"));
    loop.postBackground(task("b"));
    loop.waitForBackground();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    loop.postBackground(task("c"));
    loop.postBackground(task("d"));
  }
  loop.postBackground(task("e"));  // starts the worker, which takes c and d first
  loop.waitForBackground();
  loop.runOnce();  // the loop's turns for c and d find nothing left to run
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// Work that must not hold up the loop's thread is refused outright without a worker, and the next
// post tries to start one again.
TEST_F(RunLoopTest, WorkForTheWorkerOnlyIsRefusedWithoutOneAndTriedAgainNextTime) {
  std::atomic<int> ran{0};
  {
    testsupport::RefusedThreads refused;
    EXPECT_FALSE(loop.postToBackgroundWorker([&] { ++ran; }));
    loop.waitForBackground();
    loop.runOnce();
    EXPECT_EQ(ran, 0);
  }
  std::thread::id ranOn;
  EXPECT_TRUE(loop.postToBackgroundWorker([&] {
    ranOn = std::this_thread::get_id();
    ++ran;
  }));
  loop.waitForBackground();
  EXPECT_EQ(ran, 1);
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(RunLoopTest, RunReturnsAfterStop) {
  int passes = 0;
  loop.post([&] { ++passes; });
  std::thread stopper([&] { loop.stop(); });
  stopper.join();
  loop.run();
  EXPECT_EQ(passes, 1);
}
