// Thread starts that report a refusal instead of throwing it, and the rasteriser's threads kept
// to what a limited address space allows.
#include "host/foundation/Threads.h"

#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <system_error>

#include "host/foundation/Log.h"

namespace host {

namespace {

std::atomic<bool> refusing{false};

// The callers whose last start was refused and said so: one line when starts begin to fail, not
// one a start.
// Never destroyed: a thread still running at exit may start another.
std::mutex refusedMutex;
std::set<std::string>& refusedCallers() {
  static auto* callers = new std::set<std::string>;
  return *callers;
}
std::atomic<bool> anyRefused{false};

void noteRefusal(const char* what, const char* instead, const std::string& cause) {
  {
    std::lock_guard<std::mutex> lock(refusedMutex);
    anyRefused = true;
    if (!refusedCallers().insert(what).second) return;
  }
  logWrite(std::string("Threads: no thread could be started for ") + what + " (" + cause + "); " + instead +
           "\n");
}

void noteStarted(const char* what) {
  if (!anyRefused.load()) return;
  std::lock_guard<std::mutex> lock(refusedMutex);
  refusedCallers().erase(what);
}

}  // namespace

bool startThread(std::thread& thread, const char* what, const char* instead, std::function<void()> work) {
  try {
    if (refusing.load()) throw std::system_error(EAGAIN, std::generic_category());
    thread = std::thread(std::move(work));
  } catch (const std::system_error& error) {
    noteRefusal(what, instead, std::strerror(error.code().value()));
    return false;
  } catch (const std::bad_alloc&) {
    noteRefusal(what, instead, std::strerror(ENOMEM));
    return false;
  }
  noteStarted(what);
  return true;
}

bool startDetachedThread(const char* what, const char* instead, std::function<void()> work) {
  std::thread thread;
  if (!startThread(thread, what, instead, std::move(work))) return false;
  thread.detach();
  return true;
}

void fitRasteriserThreads() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  fitRasteriserThreads(limit.rlim_cur);
}

void fitRasteriserThreads(std::uint64_t addressSpaceLimit) {
  if (addressSpaceLimit >= kRoomyAddressSpace || std::getenv("LP_NUM_THREADS")) return;
  ::setenv("LP_NUM_THREADS", "0", 1);
  logWrite(LogLevel::Debug, "Threads: the address space is limited to " +
                                std::to_string(addressSpaceLimit >> 20) +
                                " MB; the software rasteriser draws without threads of its own\n");
}

void refuseThreadStartsForTests(bool refuse) {
  refusing.store(refuse);
  std::lock_guard<std::mutex> lock(refusedMutex);
  refusedCallers().clear();
}

}  // namespace host
