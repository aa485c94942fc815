// The main thread's run loop: timers on the installed clock (host::Clock), a main queue that any
// thread posts work to, and a background queue whose tasks run one at a time in posting order, on
// one worker thread or, while the system refuses that thread, on the loop's own thread.
// Tests drive it with runOnce() after advancing a manual clock; the program calls run().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace host {

class RunLoop {
 public:
  using Task = std::function<void()>;
  using TimerId = uint64_t;

  // The main thread's loop, created on first use and kept for the process.
  static RunLoop& main();
  // True on the process's main thread (the one that ran static initialisation), where main()
  // is run.
  static bool isMainThread();

  RunLoop();
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // Queues a task for the loop's thread. Any thread.
  void post(Task task);
  // Queues a task for the background queue, starting its worker thread when there is none; tasks
  // run one at a time in posting order. While no worker can be started, the loop's own thread
  // runs the waiting tasks at its next passes (never inside this call), and each later post tries
  // to start a worker again: one that starts takes over the tasks still waiting, in order. Any
  // thread.
  void postBackground(Task task);
  // As postBackground, for work that must never hold up the loop's thread (a network transfer
  // with time-outs of a minute): when no worker thread can be started, the task is dropped and
  // false is answered, so that the caller answers at once instead (with an error). Any thread.
  bool postToBackgroundWorker(Task task);
  // Blocks until every background task posted so far has finished (tests wait this way). Without
  // a worker thread, the calling thread runs the waiting tasks itself, in order. Any thread, but
  // not from inside a background task.
  void waitForBackground();

  // Adds a timer that first fires interval seconds from now and then, when repeating, every
  // interval seconds (a late repeating timer fires once and is rescheduled from now, as a
  // display refresh would). An interval of 0 fires on every pass. Loop thread only.
  TimerId addTimer(double intervalSeconds, bool repeats, Task fire);
  // Cancels a timer; safe from inside any timer's callback, its own included. False when unknown.
  bool cancelTimer(TimerId id);
  bool hasTimer(TimerId id) const;
  size_t timerCount() const;

  // One pass: runs the tasks queued so far, then every timer that is due, each at most once,
  // earliest first. Returns how many tasks and timers ran. Loop thread only.
  size_t runOnce();
  // Runs passes until stop(), waiting (without spinning) for the next task or timer.
  void run();
  // Makes run() return after its current pass. Any thread.
  void stop();

 private:
  struct Timer {
    double fireAt;  // microseconds on the installed clock
    double interval;
    bool repeats;
    std::shared_ptr<Task> fire;
  };

  // Starts the worker unless it runs already; false when the system refuses it. Under
  // backgroundMutex_.
  bool startBackgroundWorker();
  // Runs the oldest background task on the calling thread, with lock (on backgroundMutex_) let go
  // meanwhile; the queue must not be empty. Takes lock held and leaves it so.
  void runOldestBackgroundTask(std::unique_lock<std::mutex>& lock);
  // As runOldestBackgroundTask when there is no worker and no task is running; false when it ran
  // none.
  bool runWaitingBackgroundTask(std::unique_lock<std::mutex>& lock);
  void backgroundMain();
  double nextFireAt() const;  // microseconds; a huge value without timers

  std::map<TimerId, Timer> timers_;
  TimerId nextTimerId_ = 1;

  mutable std::mutex mutex_;  // guards queue_ and stopRequested_
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool stopRequested_ = false;

  std::mutex backgroundMutex_;  // guards the background fields below
  std::condition_variable backgroundWake_;
  std::condition_variable backgroundIdle_;  // a background task has finished
  std::deque<Task> backgroundQueue_;
  bool backgroundBusy_ = false;  // a background task is running, on whichever thread
  bool backgroundQuit_ = false;
  std::thread backgroundThread_;
};

}  // namespace host
