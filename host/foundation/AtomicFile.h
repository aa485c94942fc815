// Whole-file reads and atomic whole-file writes (temporary file in the same folder, flushed, then
// renamed over the target), so that a crash mid-write never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// The most readWholeFile takes unless the caller says otherwise: far above any file the system
// keeps, so that a file grown without bound is refused instead of filling memory.
constexpr std::size_t kDefaultReadLimit = 64u * 1024 * 1024;

// Writes bytes to path atomically. Only a path that does not exist or holds a regular file is
// written: a symbolic link (never followed), a folder, a named pipe, a device or a socket there is
// left as it is and the write fails. Returns false when any step fails, with the cause in why
// when given; the previous content of path is then untouched. The first failure of a path logs
// one warning; later failures of that path are quiet until it is written again, which logs one
// line, so a store that cannot be saved does not fill the log.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why = nullptr);

// True for a name writeFileAtomically gives its temporary files: the target's name, ".tmp-" and
// six letters or digits ("photo.png.tmp-a1B2c3").
bool isTemporarySiblingName(std::string_view name);

// Removes what a write cut short (the process killed between writing a temporary file and
// renaming it) in one folder, not below it: regular files with a temporary file's name. Links
// and other kinds are left. Only safe while no other process writes in the folder. Logs one line
// when it removed something; returns how many files it removed.
std::size_t removeTemporarySiblings(const std::string& folder);

// Reads a whole regular file of at most maxBytes into out. Returns false for a missing,
// unreadable, non-regular (a directory, a named pipe, a device) or larger file; out is then
// empty. The file is opened without waiting, so a pipe in its place never blocks the caller.
// A missing file is silent; every other refusal logs one line naming the file.
bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes = kDefaultReadLimit);

}  // namespace host
