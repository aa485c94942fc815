// The sound device and its context made ahead of the engine's set-up, on a thread of their own,
// so that the sound library's start and the context's mixing buffers overlap the caller's other
// start-up work (the GL set-up, the first scene). The next engine's set-up takes what was made;
// what nobody takes is closed by discard(). Depends on OpenAL.
// Main thread only: start, take and discard are called from one thread; the worker touches only
// its own device and context, which are handed over when it is joined.
#pragma once

#include <AL/alc.h>

namespace Chime {

class CDPreparedOutput {
 public:
  // Starts the thread that opens the default device and makes a context on it. Nothing happens
  // while one is already started and not yet taken. Whatever the library reads from the
  // environment (its drivers, its log level) must be set before the call.
  static void start();
  // Whether a thread was started and its device not yet taken or discarded.
  static bool pending();
  // Waits for the thread and hands over the device and its context (not made current). Both are
  // null when nothing was started or the device did not open; the context alone is null when the
  // device took none. The caller then owns them.
  static void take(ALCdevice*& device, ALCcontext*& context);
  // Waits for the thread and closes what nobody took.
  static void discard();
};

}  // namespace Chime
