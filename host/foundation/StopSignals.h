// The signals that ask the program to stop (SIGINT from Ctrl+C, SIGTERM, SIGHUP when the terminal
// goes): the handler only records which one came, and the main loop, which polls received(),
// closes the game the way closing its window does. Once that is done, endIfReceived() ends the
// process by the same signal, so the shell sees the status it expects (130, 143, 129) and a
// script running the program stops at Ctrl+C. A second request ends it at once. Depends on
// nothing but the C library.
#pragma once

#include <chrono>

namespace host {

class StopSignals {
 public:
  // A stop signal that comes within this time of the first is a copy of the same request, not a
  // second one: `timeout` sends its signal to the program and again to its whole process group,
  // a terminal's Ctrl+C reaches every program of the group (a wrapper that relays it included),
  // and a service manager may follow SIGTERM with SIGHUP at once.
  static constexpr std::chrono::milliseconds kCopyWindow{500};

  // Installs the handlers and unblocks the three signals (a launcher may pass them on blocked).
  // A signal ignored when the program started (nohup, a background job of a script) stays
  // ignored. A second request, a signal of any of the three later than kCopyWindow after the
  // first, ends the program at once by that signal (its default action), the close left where it
  // was. Install before the window and the sound start: SDL then leaves the handlers as they are.
  // Main thread, once, before other threads start.
  static void watch();
  // The signal that came first, 0 while none came. Any thread.
  static int received();
  // A descriptor that turns readable when the first signal comes, for a thread waiting in poll()
  // on something else (a log write) to wake; -1 before watch(). Never read from it.
  static int wakeDescriptor();
  // "SIGINT", "SIGTERM" or "SIGHUP".
  static const char* name(int signal);
  // When a signal came: ends the process by that signal (its default action). Nothing is flushed
  // (a flush could wait on a reader that takes nothing): the program's own output is written as it
  // goes, and what libraries print through the C library's standard output is written at each
  // line end (prepareStandardStreams). Returns only when none came.
  static void endIfReceived();
};

}  // namespace host
