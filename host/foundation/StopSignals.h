// The signals that ask the program to stop (SIGINT from Ctrl+C, SIGTERM, SIGHUP when the terminal
// goes): the handler only records which one came, and the main loop, which polls received(),
// closes the game the way closing its window does. Once that is done, endIfReceived() ends the
// process by the same signal, so the shell sees the status it expects (130, 143, 129) and a
// script running the program stops at Ctrl+C. A second signal ends it at once. Depends on nothing
// but the C library.
#pragma once

namespace host {

class StopSignals {
 public:
  // Installs the handlers. A signal ignored when the program started (nohup, a background job of
  // a script) stays ignored. A second signal, of any of the three, ends the program at once by
  // that signal (its default action), the close left where it was. Install before the window and
  // the sound start: SDL then leaves the handlers as they are. Main thread, once.
  static void watch();
  // The signal that came first, 0 while none came. Any thread.
  static int received();
  // A descriptor that turns readable when the first signal comes, for a thread waiting in poll()
  // on something else (a log write) to wake; -1 before watch(). Never read from it.
  static int wakeDescriptor();
  // "SIGINT", "SIGTERM" or "SIGHUP".
  static const char* name(int signal);
  // When a signal came: flushes standard output and error and ends the process by that signal
  // (its default action). Returns only when none came.
  static void endIfReceived();
};

}  // namespace host
