// Atomic whole-file writes through a temporary sibling file and rename(2) (through a link to the
// user's own file where asked), the clean-up of temporary files a killed process left, and bounded
// whole-file reads.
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
#include <mutex>
#include <set>
#include <vector>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {

namespace {

// The program's own mark, which no user gives a file; earlier versions used the older one.
constexpr std::string_view kTemporaryMark = ".pawclinic-tmp-";
constexpr std::string_view kOlderTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;  // mkstemp's XXXXXX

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

void logFailure(const char* what, const std::string& path) {
  logWrite(std::string("AtomicFile: ") + what + " failed for " + printable(path) + ": " + std::strerror(errno) +
           "\n");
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

// Where a write of path goes: path itself, or the file a link there leads to when links says to
// save through it. "" with the reason in refused when what is there may not be replaced.
std::string writeTarget(const std::string& path, LinkPolicy links, std::string& refused) {
  struct stat st {};
  // Nothing that can be looked at is nothing to keep: the write's own steps then say what fails.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return path;
  if (!S_ISLNK(st.st_mode) || links == LinkPolicy::Refuse) {
    refused = std::string("it is ") + kindName(st.st_mode) + ", not a regular file; left as it is";
    return "";
  }
  char resolved[PATH_MAX];
  struct stat target {};
  if (!::realpath(path.c_str(), resolved) || ::lstat(resolved, &target) != 0) {
    refused = std::string("it is a symbolic link that leads to no file (") + std::strerror(errno) +
              "); left as it is";
    return "";
  }
  if (!S_ISREG(target.st_mode)) {
    refused = std::string("it is a symbolic link to ") + kindName(target.st_mode) +
              ", not to a regular file; left as it is";
    return "";
  }
  if (target.st_uid != ::geteuid()) {
    refused = "it is a symbolic link to a file of another user; left as it is";
    return "";
  }
  return resolved;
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
  std::string refused;
  // The temporary file goes beside the file replaced, which a link may have elsewhere: a rename
  // stays within one folder.
  const std::string target = writeTarget(path, links, refused);
  if (target.empty()) return noteFailure(path, "refused", refused, why);
  std::string pattern = target + std::string(kTemporaryMark) + std::string(kTemporaryLetters, 'X');
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp creates the file exclusively: nothing already at the temporary name is followed.
  int fd = mkstemp(name.data());
  if (fd < 0) return noteFailure(path, "creating its temporary file", std::strerror(errno), why);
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
  // Files in the app's home are readable by the user only, like the platform's container.
  if (!error && fchmod(fd, 0600) != 0) error = errno;
  if (!error && fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(name.data());
    return noteFailure(path, "writing", std::strerror(error), why);
  }
  // Looked at again just before the rename, which replaces whatever is there: it must still lead
  // to the same file.
  if (writeTarget(path, links, refused) != target) {
    ::unlink(name.data());
    return noteFailure(path, "refused",
                       refused.empty() ? "it changed while it was saved; left as it is" : refused, why);
  }
  if (::rename(name.data(), target.c_str()) != 0) {
    error = errno;
    ::unlink(name.data());
    return noteFailure(path, "renaming its temporary file", std::strerror(error), why);
  }
  noteSuccess(path);
  return true;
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
  std::string refused;
  const std::string target = writeTarget(path, LinkPolicy::ThroughToOwnFile, refused);
  const std::size_t slash = target.rfind('/');
  if (target.empty() || slash == std::string::npos) return 0;
  const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
  const std::string file = target.substr(slash + 1);
  return removeLeftOvers(folder, [&file](std::string_view name) {
    std::string_view of;
    return hasTemporaryTail(name, kTemporaryMark, &of) && of == file;
  });
}

bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes) {
  out.clear();
  // Non-blocking: opening a named pipe for reading would otherwise wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) logFailure("open", path);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    logWrite("AtomicFile: " + printable(path) + " is not a regular file; not read\n");
    ::close(fd);
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    logWrite("AtomicFile: " + printable(path) + " has " + std::to_string(st.st_size) +
             " bytes, more than the " + std::to_string(maxBytes) + " it may have; not read\n");
    ::close(fd);
    return false;
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      logFailure("read", path);
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      logWrite("AtomicFile: " + printable(path) + " grew past the " + std::to_string(maxBytes) +
               " bytes it may have; not read\n");
      ::close(fd);
      out.clear();
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace host
