// Installing and removing signal handlers the way the program does everywhere. Depends on
// nothing but the C library.
#pragma once

namespace host {

// Gives signal the handler, with interrupted calls restarted and nothing extra blocked, unless
// the signal was ignored when the program started (nohup, a background job of a script): an
// ignored signal stays ignored. A signal given the handler is also unblocked in the calling
// thread's mask, which threads started after it inherit: a launcher may pass the signal on
// blocked (a thread's mask survives exec), and a blocked signal would never reach the handler.
// Main thread, before other threads start. Answers whether the handler was installed.
bool installSignalHandler(int signal, void (*handler)(int));

// Gives signal its default action back. Async-signal-safe.
void restoreDefaultSignalAction(int signal);

}  // namespace host
