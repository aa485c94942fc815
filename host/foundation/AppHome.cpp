// The app's home folders, resolved from the environment or a test override.
#include "host/foundation/AppHome.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "host/foundation/Log.h"

namespace host {

namespace {

std::mutex& homeMutex() {
  static std::mutex m;
  return m;
}

std::string& overrideRoot() {
  static std::string root;
  return root;
}

std::string environmentRoot() {
  if (const char* home = std::getenv("PAWCLINIC_HOME"); home && *home) return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::string(data) + "/pawclinic";
  const char* user = std::getenv("HOME");
  return std::string(user && *user ? user : "/tmp") + "/.local/share/pawclinic";
}

void makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) logWrite("AppHome: cannot create " + path + ": " + ec.message() + "\n");
}

}  // namespace

std::string AppHome::root() {
  std::string r;
  {
    std::lock_guard<std::mutex> lock(homeMutex());
    r = overrideRoot().empty() ? environmentRoot() : overrideRoot();
  }
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  makeFolder(r);
  return r;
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
