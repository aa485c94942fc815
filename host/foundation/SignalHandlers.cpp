// Signal handlers installed unless ignored, and the default action given back.
#include "host/foundation/SignalHandlers.h"

#include <pthread.h>
#include <signal.h>

namespace host {

bool installSignalHandler(int signal, void (*handler)(int)) {
  struct sigaction current {};
  // If the current action cannot be read, or the signal is ignored, nothing changes and false is
  // answered.
  if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return false;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(signal, &action, nullptr) != 0) return false;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  // Affects only the calling thread's mask; threads already running keep theirs.
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  return true;
}

void restoreDefaultSignalAction(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace host
