// Whole-file reads and atomic whole-file writes (temporary file in the same folder, flushed, then
// renamed over the target), so that a crash mid-write never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// The most readWholeFile takes unless the caller says otherwise: far above any file the system
// keeps, so that a file grown without bound is refused instead of filling memory.
constexpr std::size_t kDefaultReadLimit = 64u * 1024 * 1024;

// Writes bytes to path atomically. Returns false (and logs one line) when any step fails; the
// previous content of path is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// Reads a whole regular file of at most maxBytes into out. Returns false for a missing,
// unreadable, non-regular (a directory, a named pipe, a device) or larger file; out is then
// empty. The file is opened without waiting, so a pipe in its place never blocks the caller.
// A missing file is silent; every other refusal logs one line naming the file.
bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes = kDefaultReadLimit);

}  // namespace host
