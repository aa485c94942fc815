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
  // through: that file is replaced (a temporary file in its own folder, renamed over it, with the
  // file's own mode and group) and the link kept, as a user keeping a store in another folder (a
  // dotfiles folder) expects. A link that leads to nothing, to anything but a regular file, or to
  // another user's file is refused, and so is one whose way another user could change (see
  // followLinkChain).
  ThroughToOwnFile,
};

// Writes bytes to path atomically. Only a path that does not exist or holds a regular file is
// written: a folder, a named pipe, a device or a socket there is left as it is and the write
// fails, and so is a symbolic link unless links says to save through it (see LinkPolicy). Returns
// false when any step fails, with the cause in why when given; the previous content of path is
// then untouched. A file that a store could not read and could not keep (keepUnreadableStore) is
// never replaced. The first failure of a path logs one warning; later failures of that path are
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
// A missing file is silent; every other refusal logs one line naming the file, or, when why is
// given, is not logged but said in why, as the words that follow the file's name
// ("is not a regular file; not read"); why is empty for a missing file.
bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes = kDefaultReadLimit,
                   std::string* why = nullptr);

// Reads the file of a store kept in the app's home (who names the store in the log:
// "Keychain"). True with its bytes for a regular file of at most maxBytes. False for a missing
// file, quietly, and for one that cannot be read (another kind of file, a larger one, an error),
// which is handed to keepUnreadableStore.
bool readStoreFile(const std::string& who, const std::string& path, std::string& out, std::size_t maxBytes);

// For a store that cannot read its file as its own (damaged, of the wrong kind, too large): the
// store goes on as if the file were empty, and its next save replaces the file, so what the file
// holds is kept first, beside it as "<file>.unreadable" (beside the file a link leads to, for a
// store saved through one; one copy, which a later unreadable file replaces). read is what was
// read of the file, or null when it could not be read: the copy is then a second name (a hard
// link) of the file itself, which the save's rename leaves holding the old content. Logs one
// line, "<who>: <path> <what>; treating it as empty; its content is kept in <copy>"; the same
// content reported again by this process (a store that reads its file at every use) is quiet.
// When the content cannot be kept, the line says why, and no write of this process replaces the
// file. Nothing is kept of a file no save would replace (not a regular file, another user's).
void keepUnreadableStore(const std::string& who, const std::string& path, const std::string& what,
                         const std::string* read);

}  // namespace host
