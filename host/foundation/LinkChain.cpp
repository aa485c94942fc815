// A symbolic link followed name by name, with each link and each folder on the way checked for
// who may change it.
#include "host/foundation/LinkChain.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "host/foundation/Printable.h"

namespace host {

namespace {

// The kernel's own limit (and realpath's): a chain longer than this is a loop.
constexpr int kMaxLinks = 40;

// Adds the names of path to pending, the first name last (pending is taken from its back).
void pushNames(std::vector<std::string>& pending, const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) names.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  pending.insert(pending.end(), names.rbegin(), names.rend());
}

std::string parentOf(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

bool isTheUsersOrRoots(uid_t owner) { return owner == ::geteuid() || owner == 0; }

std::string leadsToNoFile(int error) {
  return std::string("it is a symbolic link that leads to no file (") + std::strerror(error) + ")";
}

std::string goesThrough(const std::string& path, const char* what) {
  return "it is a symbolic link whose way goes through " + printable(path) + ", " + what;
}

}  // namespace

bool followLinkChain(const std::string& path, LinkChainEnd& end, std::string& refused) {
  std::vector<std::string> pending;
  if (path.empty() || path[0] != '/') {
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) {
      refused = leadsToNoFile(errno);
      return false;
    }
    pushNames(pending, path);
    pushNames(pending, here);
  } else {
    pushNames(pending, path);
  }
  std::string done = "/";  // canonical: every link in it resolved
  struct stat st {};
  if (::lstat(done.c_str(), &st) != 0) {
    refused = leadsToNoFile(errno);
    return false;
  }
  int links = 0;
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      done = parentOf(done);
      if (::lstat(done.c_str(), &st) != 0) {
        refused = leadsToNoFile(errno);
        return false;
      }
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      refused = leadsToNoFile(ENOTDIR);
      return false;
    }
    // Whoever may change the entries of this folder decides where the name leads.
    if (!isTheUsersOrRoots(st.st_uid)) {
      refused = goesThrough(done, "a folder of another user");
      return false;
    }
    if ((st.st_mode & S_IWOTH) && !(st.st_mode & S_ISVTX)) {
      refused = goesThrough(done, "a folder every user can write to");
      return false;
    }
    const std::string next = done == "/" ? "/" + name : done + "/" + name;
    if (::lstat(next.c_str(), &st) != 0) {
      refused = leadsToNoFile(errno);
      return false;
    }
    if (!S_ISLNK(st.st_mode)) {
      done = next;
      continue;
    }
    if (!isTheUsersOrRoots(st.st_uid)) {
      refused = goesThrough(next, "a symbolic link of another user");
      return false;
    }
    if (++links > kMaxLinks) {
      refused = leadsToNoFile(ELOOP);
      return false;
    }
    std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(next.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) >= text.size()) {
      refused = leadsToNoFile(n < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    const std::string target(text.data(), static_cast<std::size_t>(n));
    if (target.empty()) {
      refused = leadsToNoFile(ENOENT);
      return false;
    }
    // The link's text goes on from the folder it lies in (done), or from the root.
    if (target[0] == '/') done = "/";
    if (::lstat(done.c_str(), &st) != 0) {
      refused = leadsToNoFile(errno);
      return false;
    }
    pushNames(pending, target);
  }
  end.path = done;
  end.st = st;
  return true;
}

}  // namespace host
