// The end of a run of the game, written once for the program, the game and kit tests' fixture and
// the benchmarks' stage: everything a launch and its scenes leave in the process is ended, so the
// program exits with nothing left running and a test or benchmark in the same process starts
// from nothing. Depends on the engine, the HTTP client, the audio engine, the kit, the bridge's
// screen flags and the host.
#pragma once

// In order: the HTTP client's requests not yet delivered (dropped without their callbacks), the
// kit's shared objects (released, and none made again while the rest ends), the director (every
// action ends, its scenes leave, every engine cache and the file utilities are purged, the GL view
// ends, the display link goes), the audio engine (its sounds stop and the sound device closes), the screen
// flags, the application's delegate, the user defaults (saved, then forgotten so the next use reads the file
// of the home then set), and what a launch chose for the process (surface kind, device profile, app home and
// bundle overrides) back to the defaults. The caller still owns and deletes its GL view afterwards. Main
// thread; safe to call twice.
void endEverything();
