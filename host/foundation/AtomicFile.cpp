// Atomic whole-file writes through a temporary sibling file and rename(2) (through a link to the
// user's own file where asked), the clean-up of temporary files a killed process left, bounded
// whole-file reads, and the copy a store keeps of a file it cannot read before saving over it.
#include "host/foundation/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "host/foundation/LinkChain.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {

namespace {

// The program's own mark, which no user gives a file; earlier versions used the older one.
constexpr std::string_view kTemporaryMark = ".pawclinic-tmp-";
constexpr std::string_view kOlderTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // mkstemp's XXXXXX
// The name a store's unreadable file is kept under, after the file's own.
constexpr std::string_view kUnreadableMark = ".unreadable";

// True for "<target><mark>" and six letters or digits, with a target of at least one byte.
bool hasTemporaryTail(std::string_view name, std::string_view mark, std::string_view* target) {
  const std::size_t tail = mark.size() + kTemporaryLetters;
  if (name.size() <= tail) return false;
  if (name.substr(name.size() - tail, mark.size()) != mark) return false;
  for (char c : name.substr(name.size() - kTemporaryLetters))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  if (target) *target = name.substr(0, name.size() - tail);
  return true;
}

// The paths whose last write failed: a store that cannot be saved is retried at every change, and
// one warning says so until it is saved again.
std::mutex& failingMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& failingPaths() {
  static std::set<std::string> paths;
  return paths;
}

bool noteFailure(const std::string& path, const std::string& step, const std::string& cause, std::string* why) {
  if (why) *why = cause;
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(failingMutex());
    first = failingPaths().insert(path).second;
  }
  if (first) {
    logWrite("AtomicFile: warning: " + printable(path) + " not saved (" + step + ": " + cause +
             "); further failed saves of it are not logged until one succeeds\n");
  }
  return false;
}

void noteSuccess(const std::string& path) {
  bool wasFailing = false;
  {
    std::lock_guard<std::mutex> lock(failingMutex());
    wasFailing = failingPaths().erase(path) != 0;
  }
  if (wasFailing) logWrite("AtomicFile: " + printable(path) + " saved again\n");
}

const char* kindName(mode_t mode) {
  const mode_t kind = mode & S_IFMT;
  return kind == S_IFREG                      ? "a regular file"
         : kind == S_IFLNK                    ? "a symbolic link"
         : kind == S_IFDIR                    ? "a folder"
         : kind == S_IFIFO                    ? "a named pipe"
         : kind == S_IFCHR || kind == S_IFBLK ? "a device"
         : kind == S_IFSOCK                   ? "a socket"
                                              : "not a file";
}

// What a write of a path replaces: the path itself, or the file a link there leads to.
struct Target {
  std::string path;
  bool exists = false;
  bool throughLink = false;
  struct stat st {};  // of what is at path, when it exists
};

// Where a write of path goes: path itself, or the file a link there leads to when links says to
// save through it. False with the reason in refused when what is there may not be replaced.
bool writeTarget(const std::string& path, LinkPolicy links, Target& target, std::string& refused) {
  target = Target();
  // Nothing that can be looked at is nothing to keep: the write's own steps then say what fails.
  if (::lstat(path.c_str(), &target.st) != 0) {
    target.path = path;
    return true;
  }
  if (S_ISREG(target.st.st_mode)) {
    target.path = path;
    target.exists = true;
    return true;
  }
  if (!S_ISLNK(target.st.st_mode) || links == LinkPolicy::Refuse) {
    refused = std::string("it is ") + kindName(target.st.st_mode) + ", not a regular file; left as it is";
    return false;
  }
  LinkChainEnd end;
  if (!followLinkChain(path, end, refused)) {
    refused += "; left as it is";
    return false;
  }
  if (!S_ISREG(end.st.st_mode)) {
    refused = std::string("it is a symbolic link to ") + kindName(end.st.st_mode) +
              ", not to a regular file; left as it is";
    return false;
  }
  if (end.st.st_uid != ::geteuid()) {
    refused = "it is a symbolic link to a file of another user; left as it is";
    return false;
  }
  target.path = end.path;
  target.exists = true;
  target.throughLink = true;
  target.st = end.st;
  return true;
}

// The files a store could not read and could not keep a copy of: no write replaces them. A file
// is known by its identity and its last change, so that another file given the same inode later,
// or the file changed since, is not taken for it.
using FileKey = std::tuple<dev_t, ino_t, off_t, time_t, long>;
FileKey keyOf(const struct stat& st) {
  return FileKey(st.st_dev, st.st_ino, st.st_size, st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
}
std::mutex& heldBackMutex() {
  static std::mutex m;
  return m;
}
std::set<FileKey>& heldBack() {
  static std::set<FileKey> files;
  return files;
}
bool isHeldBack(const Target& target) {
  if (!target.exists) return false;
  std::lock_guard<std::mutex> lock(heldBackMutex());
  return heldBack().count(keyOf(target.st)) != 0;
}

const char* const kHeldBack =
    "it holds what its store could not read, and that could not be kept elsewhere; left as it is";

// The whole write, without a log line: false with the step that failed and its cause.
bool replaceFile(const std::string& path, const std::string& bytes, LinkPolicy links, std::string& step,
                 std::string& cause) {
  step = "refused";
  Target target;
  // The temporary file goes beside the file replaced, which a link may have elsewhere: a rename
  // stays within one folder.
  if (!writeTarget(path, links, target, cause)) return false;
  if (isHeldBack(target)) {
    cause = kHeldBack;
    return false;
  }
  std::string pattern = target.path + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp creates the file exclusively: nothing already at the temporary name is followed.
  int fd = mkstemp(name.data());
  if (fd < 0) {
    step = "creating its temporary file";
    cause = std::strerror(errno);
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  int error = 0;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Files in the app's home are readable by the user only, like the platform's container. A file
  // a link leads to is the user's own elsewhere (a dotfiles folder): it keeps its mode and group.
  mode_t mode = 0600;
  if (target.throughLink) {
    mode = target.st.st_mode & 0777;
    struct stat made {};
    // Where its group cannot be kept, what the group could do is not given to another one.
    if (::fstat(fd, &made) == 0 && made.st_gid != target.st.st_gid &&
        ::fchown(fd, static_cast<uid_t>(-1), target.st.st_gid) != 0)
      mode &= ~static_cast<mode_t>(070);
  }
  if (!error && fchmod(fd, mode) != 0) error = errno;
  if (!error && fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(name.data());
    step = "writing";
    cause = std::strerror(error);
    return false;
  }
  // Looked at again just before the rename, which replaces whatever is there: it must still lead
  // to the same file.
  Target now;
  std::string refused;
  if (!writeTarget(path, links, now, refused) || now.path != target.path || isHeldBack(now)) {
    ::unlink(name.data());
    step = "refused";
    cause = !refused.empty()          ? refused
            : now.path != target.path ? "it changed while it was saved; left as it is"
                                      : kHeldBack;
    return false;
  }
  if (::rename(name.data(), target.path.c_str()) != 0) {
    error = errno;
    ::unlink(name.data());
    step = "renaming its temporary file";
    cause = std::strerror(error);
    return false;
  }
  return true;
}

// Keeps what target holds as copy: the bytes read of it, or, when it could not be read, a
// second name of the file itself (which the save's rename then leaves holding the old content).
// An earlier copy there (of an earlier unreadable file) is replaced; anything but a regular file
// is left as it is.
bool keepCopy(const Target& target, const std::string& copy, const std::string* read, std::string& cause) {
  if (read) {
    std::string kept, ignored;
    if (readWholeFile(copy, kept, read->size(), &ignored) && kept == *read) return true;
    std::string step;
    if (replaceFile(copy, *read, LinkPolicy::Refuse, step, cause)) return true;
    // Said of the copy, which is not left as it is when it can be replaced.
    const std::string left = "; left as it is";
    if (cause.size() > left.size() && cause.compare(cause.size() - left.size(), left.size(), left) == 0)
      cause.resize(cause.size() - left.size());
    if (step != "refused") cause = step + ": " + cause;
    return false;
  }
  struct stat st {};
  if (::lstat(copy.c_str(), &st) == 0) {
    if (st.st_dev == target.st.st_dev && st.st_ino == target.st.st_ino) return true;
    if (!S_ISREG(st.st_mode)) {
      cause = std::string("it is ") + kindName(st.st_mode) + ", not a regular file";
      return false;
    }
    if (::unlink(copy.c_str()) != 0) {
      cause = std::strerror(errno);
      return false;
    }
  }
  if (::link(target.path.c_str(), copy.c_str()) != 0) {
    cause = std::strerror(errno);
    return false;
  }
  return true;
}

// The unreadable file each path last reported, by identity and what was read of it: a store
// that reads its file at every use reports the same one once, and again when it changes.
using Report = std::tuple<dev_t, ino_t, off_t, time_t, long, std::size_t>;
bool firstReport(const std::string& path, const Report& report) {
  static std::mutex m;
  static std::map<std::string, Report> reported;
  std::lock_guard<std::mutex> lock(m);
  auto [at, added] = reported.emplace(path, report);
  if (added) return true;
  if (at->second == report) return false;
  at->second = report;
  return true;
}

// Removes the regular files of the user's own in folder (not below it, never through a link)
// whose names isLeftOver accepts; logs one line when it removed any.
std::size_t removeLeftOvers(const std::string& folder,
                            const std::function<bool(std::string_view)>& isLeftOver) {
  // The folder itself is not followed through a link: nothing outside it is removed.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return 0;
  }
  std::size_t removed = 0;
  std::uint64_t bytes = 0;
  while (dirent* entry = readdir(dir)) {
    if (!isLeftOver(entry->d_name)) continue;
    struct stat st {};
    if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    if (unlinkat(dirFd, entry->d_name, 0) == 0) {
      ++removed;
      bytes += static_cast<std::uint64_t>(st.st_size);
    }
  }
  closedir(dir);
  if (removed > 0) {
    logWrite("AtomicFile: removed " + std::to_string(removed) + " unfinished temporary file" +
             (removed == 1 ? "" : "s") + " (" + std::to_string(bytes) + " bytes) in " + printable(folder) +
             "\n");
  }
  return removed;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why,
                         LinkPolicy links) {
  std::string step, cause;
  if (!replaceFile(path, bytes, links, step, cause)) return noteFailure(path, step, cause, why);
  noteSuccess(path);
  return true;
}

void keepUnreadableStore(const std::string& who, const std::string& path, const std::string& what,
                         const std::string* read) {
  Target target;
  std::string refused;
  // Nothing a save would replace (another kind of file, another user's, a link refused): there
  // is nothing to keep, and the save says why it fails.
  const bool replaceable = writeTarget(path, LinkPolicy::ThroughToOwnFile, target, refused) && target.exists;
  struct stat st = target.st;
  if (!replaceable && ::stat(path.c_str(), &st) != 0) st = {};
  const std::size_t content = std::hash<std::string>()(what + '\0' + (read ? *read : std::string()));
  if (!firstReport(replaceable ? target.path : path,
                   Report(st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, content)))
    return;
  const std::string line = who + ": " + printable(path) + " " + what + "; treating it as empty";
  if (!replaceable) {
    logWrite(line + "\n");
    return;
  }
  const std::string copy = target.path + std::string(kUnreadableMark);
  std::string cause;
  if (keepCopy(target, copy, read, cause)) {
    logWrite(line + "; its content is kept in " + printable(copy) + "\n");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(heldBackMutex());
    heldBack().insert(keyOf(target.st));
  }
  logWrite(line + "; its content could not be kept in " + printable(copy) + " (" + cause +
           "), so it is not saved over\n");
}

bool readStoreFile(const std::string& who, const std::string& path, std::string& out, std::size_t maxBytes) {
  std::string why;
  if (readWholeFile(path, out, maxBytes, &why)) return true;
  if (!why.empty()) keepUnreadableStore(who, path, why, nullptr);
  return false;
}

bool isTemporarySiblingName(std::string_view name) { return hasTemporaryTail(name, kTemporaryMark, nullptr); }

bool isOlderTemporarySiblingName(std::string_view name, std::string_view* target) {
  return hasTemporaryTail(name, kOlderTemporaryMark, target);
}

std::size_t removeTemporarySiblings(const std::string& folder,
                                    const std::function<bool(std::string_view name)>& writesFile) {
  return removeLeftOvers(folder, [&writesFile](std::string_view name) {
    std::string_view target;
    return isTemporarySiblingName(name) ||
           (isOlderTemporarySiblingName(name, &target) && writesFile && writesFile(target));
  });
}

std::size_t removeTemporariesThroughLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
  Target target;
  std::string refused;
  if (!writeTarget(path, LinkPolicy::ThroughToOwnFile, target, refused)) return 0;
  const std::size_t slash = target.path.rfind('/');
  if (slash == std::string::npos) return 0;
  const std::string folder = slash == 0 ? "/" : target.path.substr(0, slash);
  const std::string file = target.path.substr(slash + 1);
  // The file's own writes, and those of the copy kept of it when it was unreadable.
  const std::string copy = file + std::string(kUnreadableMark);
  return removeLeftOvers(folder, [&file, &copy](std::string_view name) {
    std::string_view of;
    return hasTemporaryTail(name, kTemporaryMark, &of) && (of == file || of == copy);
  });
}

bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes, std::string* why) {
  out.clear();
  if (why) why->clear();
  // Said in one place: to the caller when it asks, else in the log.
  const auto refuse = [&](const std::string& what) {
    out.clear();
    if (why)
      *why = what;
    else
      logWrite("AtomicFile: " + printable(path) + " " + what + "\n");
    return false;
  };
  // Non-blocking: opening a named pipe for reading would otherwise wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    return refuse(std::string("cannot be opened (") + std::strerror(errno) + "); not read");
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("is not a regular file; not read");
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return refuse("has " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                  " it may have; not read");
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return refuse(std::string("cannot be read (") + std::strerror(error) + "); not read");
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return refuse("grew past the " + std::to_string(maxBytes) + " bytes it may have; not read");
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace host
