// Whole-file reads and atomic whole-file writes (temporary file in the same folder, flushed, then
// renamed over the target), so that a crash mid-write never leaves a half-written file behind.
#pragma once

#include <string>

namespace host {

// Writes bytes to path atomically. Returns false (and logs one line) when any step fails; the
// previous content of path is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// Reads a whole regular file into out. Returns false for a missing, unreadable or non-regular
// file (a directory, a pipe); out is then empty.
bool readWholeFile(const std::string& path, std::string& out);

}  // namespace host
