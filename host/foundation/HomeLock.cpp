// The app home's lock file, held through flock(2) on a descriptor kept open (and not handed to
// spawned programs) until the process ends.
#include "host/foundation/HomeLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {

namespace {

struct Held {
  int fd = -1;
  std::string root;
};

Held& held() {
  static Held h;
  return h;
}

}  // namespace

bool lockHome(const std::string& root, std::string& error) {
  Held& h = held();
  if (h.fd >= 0 && h.root == root) return true;
  unlockHome();
  const std::string path = root + "/.lock";
  // Never through a link, never waiting on a pipe put in its place.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    error = "the home folder cannot be used: cannot open its lock file " + printable(path) + ": " +
            (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "the home folder cannot be used: its lock file " + printable(path) + " is not a regular file";
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    if (cause == EWOULDBLOCK) {
      ::close(fd);
      error = "the home folder " + printable(root) +
              " is in use by another pawclinic; one program at a time can use a home";
      return false;
    }
    // Some network file systems lock nothing: the home is used as before, unguarded.
    logWrite("HomeLock: " + printable(path) + " cannot be locked (" + std::strerror(cause) +
             "); nothing keeps a second program off this home\n");
  }
  h.fd = fd;
  h.root = root;
  return true;
}

void unlockHome() {
  Held& h = held();
  if (h.fd >= 0) ::close(h.fd);  // closing the only descriptor releases the lock
  h.fd = -1;
  h.root.clear();
}

}  // namespace host
