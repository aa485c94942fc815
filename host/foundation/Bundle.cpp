// The app bundle's location, resource look-up and information list.
#include "host/foundation/Bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>

#include "host/foundation/PropertyList.h"

namespace host {

namespace {

// A single mutex guards overridePath, which setMainPath writes and mainPath reads from any thread.
std::mutex& bundleMutex() {
  static std::mutex m;
  return m;
}

std::string& overridePath() {
  static std::string path;
  return path;
}

std::string defaultPath() {
  if (const char* env = std::getenv("PAWCLINIC_BUNDLE"); env && *env) return env;
  char buf[PATH_MAX];
  // readlink writes no terminating NUL, so the string is built from the returned length n; a
  // failure falls back to ".".
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  // "/opt/app/pawclinic" gives "/opt/app"; an executable directly under the root, such as
  // "/pawclinic", gives "/".
  return slash == std::string::npos || slash == 0 ? std::string("/") : exe.substr(0, slash);
}

}  // namespace

std::string Bundle::mainPath() {
  std::string p;
  {
    std::lock_guard<std::mutex> lock(bundleMutex());
    p = overridePath().empty() ? defaultPath() : overridePath();
  }
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

void Bundle::setMainPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(bundleMutex());
  overridePath() = path;
}

std::string Bundle::pathForResource(const std::string& name, const std::string& subdirectory) {
  if (name.empty()) return std::string();
  std::string path = mainPath() + "/";
  if (!subdirectory.empty()) {
    path += subdirectory;
    // Both "img" and "img/" give ".../img/" followed by the name.
    if (path.back() != '/') path += '/';
  }
  path += name;
  struct stat st {};
  // This only checks that the path exists; stat follows symbolic links, so a link counts when its
  // target exists.
  if (stat(path.c_str(), &st) != 0) return std::string();
  return path;
}

PlistValue Bundle::infoDictionary() {
  PlistValue info;
  // A readable Info.plist whose root is not a dictionary, such as an array, also gives Null.
  if (!PropertyList::readFile(mainPath() + "/Info.plist", info) || !info.asDictionary())
    return PlistValue();
  return info;
}

// Each call reads and parses Info.plist again.
PlistValue Bundle::infoValue(const std::string& key) { return infoDictionary()[key]; }

}  // namespace host
