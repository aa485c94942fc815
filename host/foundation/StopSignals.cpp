// Stop signals: a handler that stores the first signal's number and wakes a waiting writer (both
// async-signal-safe), or ends the process at once by a second one, and the end of the process by
// the first signal once the game is closed.
#include "host/foundation/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "host/foundation/SignalHandlers.h"

namespace host {
namespace {

std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler stores into a lock-free atomic");
// The wake pipe: the handler writes one byte into [1] at the first signal; [0] is then readable.
int wakePipe[2] = {-1, -1};

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void record(int signal) {
  int none = 0;
  if (firstSignal.compare_exchange_strong(none, signal)) {
    const int savedErrno = errno;
    const char byte = 0;
    if (wakePipe[1] >= 0 && write(wakePipe[1], &byte, 1) < 0) {
      // Nothing to do: the pipe is full only when it has woken its reader already.
    }
    errno = savedErrno;
    return;
  }
  // A second stop signal, whichever it is, while the game closes: the person wants it gone now.
  // The signal is blocked in its own handler, so the raise takes effect as the handler returns,
  // with the default action.
  restoreDefaultSignalAction(signal);
  raise(signal);
}

}  // namespace

void StopSignals::watch() {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  // Calls interrupted on other threads carry on. The handler stays: a second signal of any of the
  // three ends the program from within it.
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
  std::fflush(stdout);
  std::fflush(stderr);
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
