// The desktop notification through libnotify, on a worker thread that is the only user of
// libnotify in the process. The worker is never joined: a call stuck on a service that does not
// answer must not hold up the program's exit either.
#include "host/ui/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {
namespace {

struct Worker {
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::pair<std::string, std::string>> queue;  // title, body
  bool busy = false;
  bool failureLogged = false;  // worker thread only
};

void logFailure(Worker& worker, const std::string& why) {
  if (worker.failureLogged) return;
  worker.failureLogged = true;
  logWrite("DesktopNotifier: no desktop notification service answers (" + printable(why) +
           "); reminders are not shown\n");
}

void present(Worker& worker, const std::string& title, const std::string& body) {
  if (!notify_is_initted() && !notify_init(title.c_str())) {
    logFailure(worker, "notify_init failed");
    return;
  }
  NotifyNotification* note = notify_notification_new(title.c_str(), body.c_str(), nullptr);
  if (!note) {
    logFailure(worker, "no notification could be made");
    return;
  }
  GError* error = nullptr;
  if (!notify_notification_show(note, &error))
    logFailure(worker, error && error->message ? error->message : "unknown error");
  if (error) g_error_free(error);
  g_object_unref(note);
}

void run(Worker& worker) {
  std::unique_lock<std::mutex> lock(worker.mutex);
  for (;;) {
    worker.wake.wait(lock, [&] { return !worker.queue.empty(); });
    auto [title, body] = std::move(worker.queue.front());
    worker.queue.pop_front();
    worker.busy = true;
    lock.unlock();
    present(worker, title, body);
    lock.lock();
    worker.busy = false;
    if (worker.queue.empty()) worker.idle.notify_all();
  }
}

// Made on first use and kept for the life of the process (see above).
Worker& worker() {
  static Worker* shared = [] {
    auto* made = new Worker;
    std::thread([made] { run(*made); }).detach();
    return made;
  }();
  return *shared;
}

}  // namespace

void DesktopNotifier::show(const std::string& title, const std::string& body) {
  Worker& w = worker();
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    w.queue.emplace_back(title, body);
  }
  w.wake.notify_one();
}

void DesktopNotifier::waitUntilIdle() {
  Worker& w = worker();
  std::unique_lock<std::mutex> lock(w.mutex);
  w.idle.wait(lock, [&] { return w.queue.empty() && !w.busy; });
}

}  // namespace host
