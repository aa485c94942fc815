// The main run loop: timers, the main queue and the background worker.
#include "host/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "host/foundation/Clock.h"
#include "host/foundation/Threads.h"

namespace host {

namespace {
// Static initialisation runs on the process's main thread.
const std::thread::id gMainThread = std::this_thread::get_id();
}  // namespace

bool RunLoop::isMainThread() { return std::this_thread::get_id() == gMainThread; }

RunLoop& RunLoop::main() {
  static RunLoop loop;
  return loop;
}

RunLoop::RunLoop() = default;

RunLoop::~RunLoop() {
  {
    std::lock_guard<std::mutex> lock(backgroundMutex_);
    backgroundQuit_ = true;
  }
  backgroundWake_.notify_all();
  if (backgroundThread_.joinable()) backgroundThread_.join();
}

void RunLoop::post(Task task) {
  // Notified under the lock: once the task can run, the posting thread no longer touches the
  // loop, so a detached thread's last post cannot race the loop's destruction at exit.
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(task));
  wake_.notify_all();
}

bool RunLoop::startBackgroundWorker() {
  // The worker starts with the first background task, so a loop that never uses it has no thread.
  return backgroundThread_.joinable() ||
         startThread(backgroundThread_, "the background queue",
                     "its transfers fail at once and its other work runs on the main thread",
                     [this] { backgroundMain(); });
}

void RunLoop::postBackground(Task task) {
  bool onWorker;
  {
    std::lock_guard<std::mutex> lock(backgroundMutex_);
    onWorker = startBackgroundWorker();
    // Waiting tasks stay in the one queue, so that a worker started later keeps their order.
    backgroundQueue_.push_back(std::move(task));
  }
  if (onWorker) {
    backgroundWake_.notify_all();
  } else {
    // No room for a worker: the loop's own thread runs the task in turn, after the caller returns,
    // as a worker would have; slower, but the work is done.
    post([this] {
      std::unique_lock<std::mutex> lock(backgroundMutex_);
      runWaitingBackgroundTask(lock);
    });
  }
}

bool RunLoop::postToBackgroundWorker(Task task) {
  {
    std::lock_guard<std::mutex> lock(backgroundMutex_);
    if (!startBackgroundWorker()) return false;
    backgroundQueue_.push_back(std::move(task));
  }
  backgroundWake_.notify_all();
  return true;
}

void RunLoop::runOldestBackgroundTask(std::unique_lock<std::mutex>& lock) {
  Task task = std::move(backgroundQueue_.front());
  backgroundQueue_.pop_front();
  backgroundBusy_ = true;
  lock.unlock();
  if (task) task();
  lock.lock();
  backgroundBusy_ = false;
  backgroundIdle_.notify_all();
  backgroundWake_.notify_all();  // a worker started meanwhile waits for this task to end
}

bool RunLoop::runWaitingBackgroundTask(std::unique_lock<std::mutex>& lock) {
  if (backgroundThread_.joinable() || backgroundBusy_ || backgroundQueue_.empty()) return false;
  runOldestBackgroundTask(lock);
  return true;
}

void RunLoop::waitForBackground() {
  std::unique_lock<std::mutex> lock(backgroundMutex_);
  while (!backgroundQueue_.empty() || backgroundBusy_) {
    if (!runWaitingBackgroundTask(lock)) backgroundIdle_.wait(lock);
  }
}

void RunLoop::backgroundMain() {
  std::unique_lock<std::mutex> lock(backgroundMutex_);
  for (;;) {
    // A task the loop's thread began before this worker started is let finish first.
    backgroundWake_.wait(lock, [this] {
      return (backgroundQuit_ && backgroundQueue_.empty()) || (!backgroundQueue_.empty() && !backgroundBusy_);
    });
    if (backgroundQueue_.empty()) return;  // quitting with nothing left to do
    runOldestBackgroundTask(lock);
  }
}

RunLoop::TimerId RunLoop::addTimer(double intervalSeconds, bool repeats, Task fire) {
  double interval = std::max(0.0, intervalSeconds) * 1e6;
  double now = static_cast<double>(Clock::current().nowMicroseconds());
  TimerId id = nextTimerId_++;
  timers_[id] = Timer{now + interval, interval, repeats, std::make_shared<Task>(std::move(fire))};
  return id;
}

bool RunLoop::cancelTimer(TimerId id) { return timers_.erase(id) > 0; }

bool RunLoop::hasTimer(TimerId id) const { return timers_.count(id) > 0; }

size_t RunLoop::timerCount() const { return timers_.size(); }

double RunLoop::nextFireAt() const {
  double next = std::numeric_limits<double>::max();
  for (const auto& entry : timers_) next = std::min(next, entry.second.fireAt);
  return next;
}

size_t RunLoop::runOnce() {
  size_t ran = 0;
  std::deque<Task> tasks;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks.swap(queue_);
  }
  for (Task& task : tasks) {
    if (task) task();
    ++ran;
  }

  double now = static_cast<double>(Clock::current().nowMicroseconds());
  std::vector<std::pair<double, TimerId>> due;
  for (const auto& entry : timers_)
    if (entry.second.fireAt <= now) due.emplace_back(entry.second.fireAt, entry.first);
  std::sort(due.begin(), due.end());
  for (const auto& d : due) {
    auto it = timers_.find(d.second);
    if (it == timers_.end()) continue;  // cancelled by an earlier callback of this pass
    // The callback is held here so that cancelling the timer from inside it is safe.
    std::shared_ptr<Task> fire = it->second.fire;
    if (it->second.repeats) {
      it->second.fireAt += it->second.interval;
      if (it->second.fireAt <= now) it->second.fireAt = now + it->second.interval;
    } else {
      timers_.erase(it);
    }
    if (*fire) (*fire)();
    ++ran;
  }
  return ran;
}

void RunLoop::run() {
  for (;;) {
    runOnce();
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopRequested_) {
      stopRequested_ = false;
      return;
    }
    if (!queue_.empty()) continue;
    double waitMicros = nextFireAt() - static_cast<double>(Clock::current().nowMicroseconds());
    if (waitMicros <= 0) continue;
    auto predicate = [this] { return stopRequested_ || !queue_.empty(); };
    if (waitMicros > 1e12) {
      wake_.wait(lock, predicate);
    } else {
      wake_.wait_for(lock, std::chrono::microseconds(static_cast<int64_t>(waitMicros) + 1), predicate);
    }
  }
}

void RunLoop::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
}

}  // namespace host
