// Stop signals: a handler that stores the signal number and nothing else (async-signal-safe), and
// the end of the process by that signal.
#include "host/foundation/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace host {
namespace {

std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler stores into a lock-free atomic");

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void record(int signal) {
  int none = 0;
  firstSignal.compare_exchange_strong(none, signal);
}

}  // namespace

void StopSignals::watch() {
  for (int signal : kStopSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = record;
    sigemptyset(&action.sa_mask);
    // Calls interrupted on other threads carry on; the second signal takes the default action.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

int StopSignals::received() { return firstSignal.load(); }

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
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Only reached when the signal's default action does not end a process.
  _exit(128 + signal);
}

}  // namespace host
