// ALSA's error handler, OpenAL Soft's log level and the one line about playing silently.
#include "host/audio/SoundLibraries.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {
namespace {

// ALSA calls this instead of writing to standard error (from whichever thread opens a device).
void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
  char text[512] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string message = std::string("ALSA lib ") + (file ? file : "?") + ":" + std::to_string(line) + ":(" +
                        (function ? function : "?") + ") " + text;
  if (error != 0) message += std::string(": ") + snd_strerror(error);
  logWrite(LogLevel::Debug, printable(message) + "\n");
}

}  // namespace

void quietSoundLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(&alsaMessage);
    // OpenAL Soft reads its log level once, when it first opens a device; 0 turns its log (on
    // standard error) off. A level set in the environment is kept: that is how one asks for it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
  });
}

void reportNoSoundDevice(const std::string& what, const std::string& reason) {
  logWrite(LogLevel::Debug, what + ": no sound device: " + printable(reason) + "\n");
  static std::atomic<bool> reported{false};
  if (reported.exchange(true)) return;
  logWrite("Sound: no sound device can be opened (" + what + ": " + printable(reason) +
           "); the game plays silently\n");
}

}  // namespace host
