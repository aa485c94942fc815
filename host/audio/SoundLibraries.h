// The sound libraries' own talk about devices. Without a sound card, ALSA (under OpenAL Soft and
// SDL audio) and OpenAL Soft write their complaints to standard error at every attempt to open
// a device; here ALSA's messages go to the debug log, OpenAL Soft's log stays off unless the
// environment asks for it (ALSOFT_LOGLEVEL), and the person playing gets one line: the game plays
// silently. Depends on ALSA and the host log.
#pragma once

#include <string>

namespace host {

// Call on the main thread before a sound library opens a device (the first call sets
// ALSOFT_LOGLEVEL, which OpenAL Soft reads, unless it is set already); later calls do nothing.
void quietSoundLibraries();

// A sound device could not be opened (what: the library or output; reason: why). The reason goes
// to the debug log each time; the first time in the process, one line says the game plays
// silently.
void reportNoSoundDevice(const std::string& what, const std::string& reason);

}  // namespace host
