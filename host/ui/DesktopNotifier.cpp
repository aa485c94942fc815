// The desktop notification through libnotify, on a worker thread that is the only user of
// libnotify in the process. The worker is never joined: a call stuck on a service that does not
// answer must not hold up the program's exit either. libnotify (with GLib, GIO and the image
// loader it brings) is opened by the worker when the first reminder is shown, not at the
// program's start, where loading and setting up those libraries cost every launch.
#include "host/ui/DesktopNotifier.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "host/foundation/LibrarySymbols.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/Threads.h"

namespace host {
namespace {

// The libnotify and GLib calls the notifier makes, looked up in the opened library.
struct Notify {
  decltype(&notify_is_initted) isInitted = nullptr;
  decltype(&notify_init) init = nullptr;
  decltype(&notify_notification_new) notificationNew = nullptr;
  decltype(&notify_notification_show) notificationShow = nullptr;
  decltype(&g_object_unref) objectUnref = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  std::string error;  // why the library is unusable; empty when it is
};

// Opened once, by the worker, and kept for the life of the process.
const Notify& notifyLibrary() {
  static const Notify api = [] {
    Notify n;
    void* library = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      n.error = why ? why : "libnotify.so.4 cannot be opened";
      return n;
    }
    // The GLib calls resolve through libnotify's own dependencies.
    if (!bindSymbol(library, n.isInitted, "notify_is_initted") ||
        !bindSymbol(library, n.init, "notify_init") ||
        !bindSymbol(library, n.notificationNew, "notify_notification_new") ||
        !bindSymbol(library, n.notificationShow, "notify_notification_show") ||
        !bindSymbol(library, n.objectUnref, "g_object_unref") ||
        !bindSymbol(library, n.errorFree, "g_error_free"))
      n.error = "libnotify.so.4 lacks a function the notifier calls";
    return n;
  }();
  return api;
}

struct Worker {
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::pair<std::string, std::string>> queue;  // title, body
  bool busy = false;
  bool started = false;        // a worker thread runs; guarded by mutex
  bool failureLogged = false;  // worker thread only
};

void logFailure(Worker& worker, const std::string& why) {
  if (worker.failureLogged) return;
  worker.failureLogged = true;
  logWrite("DesktopNotifier: no desktop notification service answers (" + printable(why) +
           "); reminders are not shown\n");
}

void present(Worker& worker, const std::string& title, const std::string& body) {
  const Notify& notify = notifyLibrary();
  if (!notify.error.empty()) {
    logFailure(worker, notify.error);
    return;
  }
  if (!notify.isInitted() && !notify.init(title.c_str())) {
    logFailure(worker, "notify_init failed");
    return;
  }
  NotifyNotification* note = notify.notificationNew(title.c_str(), body.c_str(), nullptr);
  if (!note) {
    logFailure(worker, "no notification could be made");
    return;
  }
  GError* error = nullptr;
  if (!notify.notificationShow(note, &error))
    logFailure(worker, error && error->message ? error->message : "unknown error");
  if (error) notify.errorFree(error);
  notify.objectUnref(note);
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
  static Worker* shared = new Worker;
  return *shared;
}

}  // namespace

void DesktopNotifier::show(const std::string& title, const std::string& body) {
  Worker& w = worker();
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    // The thread starts with the first reminder. Without one the reminder is not shown: the
    // service is never called from the caller's thread, where one that does not answer would hold
    // up the game. The next reminder tries again.
    if (!w.started)
      w.started = startDetachedThread("the desktop notifier", "reminders are not shown on the desktop",
                                      [&w] { run(w); });
    if (!w.started) return;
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
