// Standard output and standard error as the program writes them (the log, and its one-line
// errors): a stream whose reader is gone (a closed pipe, a terminal that went away) never ends
// the program, and one that takes nothing while the game closes after a stop signal cannot hold
// the close up. Depends on StopSignals for that moment; everything else is the C library.
#pragma once

#include <string_view>

namespace host {

enum class StandardStream { Output, Error };

// Makes a write to a pipe without a reader fail (EPIPE) instead of ending the process: SIGPIPE
// gets a handler that does nothing (programs the game starts get the default back when they
// start). Left as it is when SIGPIPE was ignored at start. Main thread, first thing in main.
void prepareStandardStreams();

// Writes all of text to the stream, at the reader's pace: before any stop signal it waits as
// long as the reader takes, as a plain write does, so no line is lost to a slow reader; once
// one came (host::StopSignals), at most a second for the stream to take more. A stream that
// cannot be written (closed, or taking nothing for that second) is given up for the rest of the
// run, and one line on the other stream says so. False when the text was not all written (the
// stream is then given up). Any thread; one writer at a time per stream.
bool writeStandardStream(StandardStream stream, std::string_view text);

}  // namespace host
