// Standard output and standard error as the program writes them (the log, and its one-line
// errors): a stream whose reader is gone (a closed pipe, a terminal that went away) never ends
// the program, and one that takes nothing while the game closes after a stop signal cannot hold
// the close up. Depends on StopSignals for that moment; everything else is the C library.
#pragma once

#include <string_view>

namespace host {

enum class StandardStream { Output, Error };

// Makes the process safe to write from, first thing in main, before anything opens a descriptor:
// - a standard descriptor (input, output, error) that the program was started without (`>&-`,
//   as some launchers leave them) is opened on /dev/null, so that neither a file the program
//   opens nor a pipe of its own takes its number and receives the log;
// - a write to a pipe without a reader fails (EPIPE) and a write past the file-size limit
//   (`ulimit -f`) fails as on a full disk (EFBIG), instead of ending the process: SIGPIPE and
//   SIGXFSZ get a handler that does nothing (programs the game starts get the default back when
//   they start). Each is left as it is when it was ignored at start;
// - what libraries print through the C library's standard output goes out at each line end, so
//   that nothing needs flushing when a stop signal ends the process.
// Main thread, before other threads start.
void prepareStandardStreams();

// Writes all of text to the stream, at the reader's pace: before any stop signal it waits as
// long as the reader takes, as a plain write does, so no line is lost to a slow reader; once
// one came (host::StopSignals), at most a second for the stream to take more. A pipe or a
// terminal is written through a non-blocking description of its own, so the only wait is one
// that the signal wakes and bounds, even when the reader stops in the middle of a text or
// another writer fills the pipe first. A stream that cannot be written (closed, or taking nothing
// for that second) is given up for the rest of the run, and one line on the other stream says so.
// False when the text was not all written (the stream is then given up). Any thread; one writer
// at a time per stream.
bool writeStandardStream(StandardStream stream, std::string_view text);

}  // namespace host
