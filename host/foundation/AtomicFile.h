// Whole-file reads and atomic whole-file writes (temporary file in the same folder, flushed, then
// renamed over the target), so that a crash mid-write never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace host {

// The most readWholeFile takes unless the caller says otherwise: far above any file the system
// keeps, so that a file grown without bound is refused instead of filling memory.
constexpr std::size_t kDefaultReadLimit = 64u * 1024 * 1024;

// What writeFileAtomically does with a symbolic link at the path it writes.
enum class LinkPolicy {
  // The link is left as it is and the write fails (a file named on the command line).
  Refuse,
  // A link that leads, through any number of links, to a regular file of the user's own is saved
  // through: that file is replaced (a temporary file in its own folder, renamed over it) and the
  // link kept, as a user keeping a store in another folder (a dotfiles folder) expects. A link
  // that leads to nothing, to anything but a regular file, or to another user's file is refused.
  ThroughToOwnFile,
};

// Writes bytes to path atomically. Only a path that does not exist or holds a regular file is
// written: a folder, a named pipe, a device or a socket there is left as it is and the write
// fails, and so is a symbolic link unless links says to save through it (see LinkPolicy). Returns
// false when any step fails, with the cause in why when given; the previous content of path is
// then untouched. The first failure of a path logs one warning; later failures of that path are
// quiet until it is written again, which logs one line, so a store that cannot be saved does not
// fill the log.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why = nullptr,
                         LinkPolicy links = LinkPolicy::Refuse);

// True for a name writeFileAtomically gives its temporary files: the target's name,
// ".pawclinic-tmp-" and six letters or digits ("photo.png.pawclinic-tmp-a1B2c3"), a name no user
// gives a file of their own.
bool isTemporarySiblingName(std::string_view name);

// True for a name that earlier versions gave their temporary files: the target's name, ".tmp-"
// and six letters or digits ("photo.png.tmp-a1B2c3"), with the target's name in target. A user's
// own file may be named so too: such a file is the program's only when the program writes a file
// of that target's name in that folder.
bool isOlderTemporarySiblingName(std::string_view name, std::string_view* target = nullptr);

// Removes what writes cut short (the process killed between writing a temporary file and
// renaming it) in one folder, not below it: regular files with a temporary file's name, and
// those with an earlier version's temporary name whose target's name writesFile accepts (the
// names of the files the program writes there). Links and other kinds are left, as is everything
// else in the folder. Only safe while no other process writes in the folder. Logs one line when
// it removed something; returns how many files it removed.
std::size_t removeTemporarySiblings(const std::string& folder,
                                    const std::function<bool(std::string_view name)>& writesFile);

// For a store saved through a link (LinkPolicy::ThroughToOwnFile): removes the temporary files
// that writes of the file the link at path leads to left beside that file when cut short. Does
// nothing when path is no such link. Returns how many files it removed.
std::size_t removeTemporariesThroughLink(const std::string& path);

// Reads a whole regular file of at most maxBytes into out. Returns false for a missing,
// unreadable, non-regular (a directory, a named pipe, a device) or larger file; out is then
// empty. The file is opened without waiting, so a pipe in its place never blocks the caller.
// A missing file is silent; every other refusal logs one line naming the file.
bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes = kDefaultReadLimit);

}  // namespace host
