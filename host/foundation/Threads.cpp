// Thread starts that report a refusal instead of throwing it, and the rasteriser's threads kept
// to what a limited address space or a limit on processes allows.
#include "host/foundation/Threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "host/foundation/Log.h"

namespace host {

namespace {

// Test switch: while true, startThread fails with EAGAIN before trying and threadRoom stops
// counting at once.
std::atomic<bool> refusing{false};

// The callers whose last start was refused and said so: one line when starts begin to fail, not
// one a start.
// Never destroyed: a thread still running at exit may start another.
std::mutex refusedMutex;
// Keyed by the caller's what text; allocated on first use and never freed, so a thread starting
// late in exit still finds it.
std::set<std::string>& refusedCallers() {
  static auto* callers = new std::set<std::string>;
  return *callers;
}
// Stays true once any start was refused, so noteStarted skips the mutex in the common run where no
// start ever failed.
std::atomic<bool> anyRefused{false};

// insert returns false for a what already recorded, so only its first refusal in a row logs; the
// line is written after the lock is released.
void noteRefusal(const char* what, const char* instead, const std::string& cause) {
  {
    std::lock_guard<std::mutex> lock(refusedMutex);
    anyRefused = true;
    if (!refusedCallers().insert(what).second) return;
  }
  logWrite(std::string("Threads: no thread could be started for ") + what + " (" + cause + "); " + instead +
           "\n");
}

// Erasing what lets its next refusal log again.
void noteStarted(const char* what) {
  if (!anyRefused.load()) return;
  std::lock_guard<std::mutex> lock(refusedMutex);
  refusedCallers().erase(what);
}

}  // namespace

bool startThread(std::thread& thread, const char* what, const char* instead, std::function<void()> work) {
  try {
    // A simulated refusal goes through the same catch as a real one.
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

// Every thread waits on done, so all are alive together and the count is how many can coexist:
// with most 24 and the tenth start refused, it returns 9.
unsigned threadRoom(unsigned most) {
  std::mutex mutex;
  std::condition_variable released;
  bool done = false;
  std::vector<std::thread> held;
  // With room reserved, emplace_back never reallocates, so a throw in the loop can only come from
  // starting the thread.
  held.reserve(most);
  for (unsigned i = 0; i < most && !refusing.load(); ++i) {
    try {
      held.emplace_back([&] {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait(lock, [&] { return done; });
      });
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  {
    // Setting done under the mutex means a thread cannot check the predicate, miss the notify and
    // wait for ever.
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  released.notify_all();
  // Joining before returning is required: each thread's lambda refers to this frame's mutex,
  // condition and flag.
  for (std::thread& thread : held) thread.join();
  return static_cast<unsigned>(held.size());
}

void fitRasteriserThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  std::uint64_t addressSpace = std::numeric_limits<std::uint64_t>::max();
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) addressSpace = limit.rlim_cur;
  // sysconf gives -1 when it cannot tell; the clamp turns that into 1 CPU.
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  const unsigned cpus = static_cast<unsigned>(std::clamp(online, 1L, 256L));
  // In a small address space the answer does not depend on the room, so nothing is started.
  const unsigned room = addressSpace < kRoomyAddressSpace ? 0 : threadRoom(cpus + kThreadReserve);
  fitRasteriserThreads(addressSpace, room, cpus);
}

void fitRasteriserThreads(std::uint64_t addressSpaceLimit, unsigned room, unsigned cpus) {
  if (std::getenv("LP_NUM_THREADS")) return;  // the user's own choice stands
  if (addressSpaceLimit < kRoomyAddressSpace) {
    ::setenv("LP_NUM_THREADS", "0", 1);
    logWrite(LogLevel::Debug, "Threads: the address space is limited to " +
                                  std::to_string(addressSpaceLimit >> 20) +
                                  " MB; the software rasteriser draws without threads of its own\n");
    return;
  }
  // Full room leaves LP_NUM_THREADS unset, so the rasteriser keeps its own count.
  if (room >= cpus + kThreadReserve) return;
  // With 8 CPUs and room 20 (below 24), drawing is 4; with room 16 or less it is 0.
  const unsigned drawing = room > kThreadReserve ? room - kThreadReserve : 0;
  ::setenv("LP_NUM_THREADS", std::to_string(drawing).c_str(), 1);
  logWrite("Threads: only " + std::to_string(room) +
           " more threads can be started (a limit on processes); the software rasteriser draws " +
           (drawing == 0 ? std::string("without threads of its own")
                         : "with " + std::to_string(drawing) + (drawing == 1 ? " thread" : " threads") +
                               " of its own") +
           "\n");
}

void refuseThreadStartsForTests(bool refuse) {
  refusing.store(refuse);
  std::lock_guard<std::mutex> lock(refusedMutex);
  refusedCallers().clear();
}

}  // namespace host
