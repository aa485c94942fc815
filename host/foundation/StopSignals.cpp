// Stop signals: a handler that stores the first signal's number and the time it came and wakes a
// waiting writer (all async-signal-safe), or ends the process at once by a second request, and
// the end of the process by the first signal once the game is closed.
#include "host/foundation/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "host/foundation/SignalHandlers.h"

namespace host {
namespace {

std::atomic<int> firstSignal{0};
// When the first signal came, in nanoseconds of the monotonic clock; 0 while none came. Set
// before firstSignal, by the one handler that claims it.
std::atomic<std::int64_t> firstSignalAt{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler stores into a lock-free atomic");
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the handler stores into a lock-free atomic");
// The wake pipe: the handler writes one byte into [1] at the first signal; [0] is then readable.
int wakePipe[2] = {-1, -1};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// clock_gettime is async-signal-safe; never 0, which means "none came".
std::int64_t monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t ns = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return ns > 0 ? ns : 1;
}

void record(int signal) {
  const int savedErrno = errno;
  const std::int64_t now = monotonicNanoseconds();
  // Handlers may run at once on two threads: the time is claimed first, so that the other one
  // always finds it.
  std::int64_t first = 0;
  if (firstSignalAt.compare_exchange_strong(first, now)) {
    firstSignal.store(signal);
    const char byte = 0;
    if (wakePipe[1] >= 0 && write(wakePipe[1], &byte, 1) < 0) {
      // Nothing to do: the pipe is full only when it has woken its reader already.
    }
  } else if (now - first >= std::chrono::nanoseconds(StopSignals::kCopyWindow).count()) {
    // A second request, whichever signal it is, while the game closes: the person wants it gone
    // now. The signal is blocked in its own handler, so the raise takes effect as the handler
    // returns, with the default action.
    restoreDefaultSignalAction(signal);
    raise(signal);
  }
  // Else a copy of the first request, relayed: the close goes on.
  errno = savedErrno;
}

}  // namespace

void StopSignals::watch() {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  // Calls interrupted on other threads carry on. The handler stays: a second request ends the
  // program from within it.
  for (int signal : kStopSignals) installSignalHandler(signal, record);
}

int StopSignals::received() { return firstSignal.load(); }

int StopSignals::wakeDescriptor() { return wakePipe[0]; }

const char* StopSignals::name(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a stop signal";
  }
}

void StopSignals::endIfReceived() {
  const int signal = received();
  if (signal == 0) return;
  restoreDefaultSignalAction(signal);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Only reached when the signal's default action does not end a process.
  _exit(128 + signal);
}

}  // namespace host
