// Atomic whole-file writes through a temporary sibling file and rename(2).
#include "host/foundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/foundation/Log.h"

namespace host {

namespace {

void logFailure(const char* what, const std::string& path) {
  logWrite(std::string("AtomicFile: ") + what + " failed for " + path + ": " + std::strerror(errno) +
           "\n");
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  std::string pattern = path + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    logFailure("create temporary file", path);
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Files in the app's home are readable by the user only, like the platform's container.
  if (ok && fchmod(fd, 0600) != 0) ok = false;
  if (ok && fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    logFailure("write", path);
    ::unlink(name.data());
    return false;
  }
  if (::rename(name.data(), path.c_str()) != 0) {
    logFailure("rename", path);
    ::unlink(name.data());
    return false;
  }
  return true;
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
    logWrite("AtomicFile: " + path + " is not a regular file; not read\n");
    ::close(fd);
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    logWrite("AtomicFile: " + path + " has " + std::to_string(st.st_size) + " bytes, more than the " +
             std::to_string(maxBytes) + " it may have; not read\n");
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
      logWrite("AtomicFile: " + path + " grew past the " + std::to_string(maxBytes) +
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
