// The app's home folders, resolved from the environment, the password database or a test
// override, and readied for the program (checked, locked, cleared of cut-short writes).
#include "host/foundation/AppHome.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/foundation/AtomicFile.h"
#include "host/foundation/HomeLock.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {

namespace {

// The folders the program writes into (each write leaves a temporary file behind when the
// program is killed mid-write), with the names of the files it writes there that are known
// before it runs. Only those names' temporary files of the older form ("<name>.tmp-XXXXXX") are
// removed: with the home at $HOME, Documents is the user's own folder, where a file of that form
// may be the user's. Downloaded pictures and icons have names from outside.
struct WrittenFolder {
  const char* folder;
  std::vector<std::string_view> files;
  bool hexNames;  // also the 16 hexadecimal digits the image cache names its files with
};
const WrittenFolder kWrittenFolders[] = {
    {"Documents", {"photo.png", "qfcollect_remote.xml"}, false},
    {"Documents/icons", {}, false},
    {"Library", {"LocalNotifications.json"}, false},
    {"Library/Keychain", {"keychain.json"}, false},
    {"Library/Preferences", {"defaults.plist"}, false},
    {"Library/Caches", {"UserDefault.xml", "startup-pictures"}, false},
    {"Library/Caches/images", {}, true},
};

bool isHexName(std::string_view name) {
  return name.size() == 16 && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

const std::string kUnusable = "the home folder cannot be used: ";

std::mutex& homeMutex() {
  static std::mutex m;
  return m;
}

std::string& overrideRoot() {
  static std::string root;
  return root;
}

// $HOME, else the user's home in the password database; "" when neither has one.
std::string userHome() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  int status;
  while ((status = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0 || !found || !found->pw_dir || !*found->pw_dir) return "";
  return found->pw_dir;
}

bool environmentRoot(std::string& root, std::string& error) {
  if (const char* home = std::getenv("PAWCLINIC_HOME"); home && *home) {
    root = home;
    return true;
  }
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    root = std::string(data) + "/pawclinic";
    return true;
  }
  const std::string user = userHome();
  if (user.empty()) {
    error = "no home folder: HOME is not set and the password database has no home for user " +
            std::to_string(getuid()) + "; pass --home=DIR";
    return false;
  }
  root = user + "/.local/share/pawclinic";
  return true;
}

// A folder of the process's own, for a root() asked for without any home to go by: a fresh name
// no other user can have made beforehand.
std::string privateFallbackRoot() {
  static std::string folder = [] {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "pawclinic-home-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return std::string();
    logWrite("AppHome: no home folder to go by; this run keeps its files in " + printable(pattern) + "\n");
    return pattern;
  }();
  return folder;
}

void makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) logWrite("AppHome: cannot create " + printable(path) + ": " + ec.message() + "\n");
}

void trimSlashes(std::string& r) {
  while (r.size() > 1 && r.back() == '/') r.pop_back();
}

// Refuses a root reached through a symbolic link that lies in a folder every user can write to:
// another user may have put it there to send the program's files where they choose.
bool noLinkInASharedFolder(const std::string& root, std::string& error) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(root, ec);
  if (ec) return true;  // no current folder: nothing to look through
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : absolute) {
    const std::filesystem::path parent = prefix;
    prefix /= part;
    if (parent.empty()) continue;  // the root folder "/"
    struct stat st {};
    if (::lstat(prefix.c_str(), &st) != 0) return true;  // the rest does not exist yet
    if (!S_ISLNK(st.st_mode)) continue;
    struct stat folder {};
    if (::stat(parent.c_str(), &folder) == 0 && (folder.st_mode & S_IWOTH)) {
      error = kUnusable + printable(prefix.string()) + " is a symbolic link in " +
              printable(parent.string()) +
              ", a folder every user can write to, so another user could have made it; pass the folder it "
              "leads to";
      return false;
    }
  }
  return true;
}

bool makeWritableFolder(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    error = kUnusable + "cannot create " + printable(path) + ": " + ec.message();
    return false;
  }
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    error = kUnusable + "cannot write in " + printable(path) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool AppHome::locate(std::string& root, std::string& error) {
  {
    std::lock_guard<std::mutex> lock(homeMutex());
    root = overrideRoot();
  }
  if (root.empty() && !environmentRoot(root, error)) return false;
  trimSlashes(root);
  return true;
}

std::string AppHome::root() {
  std::string r, error;
  if (!locate(r, error)) return privateFallbackRoot();
  makeFolder(r);
  return r;
}

bool AppHome::prepare(std::string& error) {
  std::string r;
  if (!locate(r, error) || !noLinkInASharedFolder(r, error)) return false;
  // The root first, then the lock: a second program on a home in use stops before it writes.
  if (!makeWritableFolder(r, error) || !lockHome(r, error)) return false;
  for (const char* relative : {"/Documents", "/Library/Preferences", "/Library/Caches"}) {
    if (!makeWritableFolder(r + relative, error)) return false;
  }
  // With the lock held, no other program is writing here: every temporary file is left over.
  for (const WrittenFolder& written : kWrittenFolders) {
    removeTemporarySiblings(r + "/" + written.folder, [&written](std::string_view name) {
      return (written.hexNames && isHexName(name)) ||
             std::find(written.files.begin(), written.files.end(), name) != written.files.end();
    });
    // A store the user keeps elsewhere through a link is saved beside the file the link leads to.
    for (std::string_view file : written.files)
      removeTemporariesThroughLink(r + "/" + written.folder + "/" + std::string(file));
  }
  return true;
}

void AppHome::setRoot(const std::string& path) {
  std::lock_guard<std::mutex> lock(homeMutex());
  overrideRoot() = path;
}

std::string AppHome::ensure(const std::string& relative) {
  std::string path = root() + "/" + relative;
  makeFolder(path);
  return path;
}

std::string AppHome::documentsPath() { return ensure("Documents"); }
std::string AppHome::preferencesPath() { return ensure("Library/Preferences"); }
std::string AppHome::cachesPath() { return ensure("Library/Caches"); }

}  // namespace host
