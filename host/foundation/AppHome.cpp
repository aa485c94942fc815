// The app's home folders, resolved from the environment or a test override.
#include "host/foundation/AppHome.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

namespace {

std::string rootPath() {
  std::string r;
  {
    std::lock_guard<std::mutex> lock(homeMutex());
    r = overrideRoot().empty() ? environmentRoot() : overrideRoot();
  }
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}

}  // namespace

std::string AppHome::root() {
  std::string r = rootPath();
  makeFolder(r);
  return r;
}

bool AppHome::prepare(std::string& error) {
  const std::string r = rootPath();
  for (const char* relative : {"", "/Documents", "/Library/Preferences", "/Library/Caches"}) {
    const std::string path = r + relative;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
      error = "cannot create " + path + ": " + ec.message();
      return false;
    }
    if (access(path.c_str(), W_OK | X_OK) != 0) {
      error = "cannot write in " + path + ": " + std::strerror(errno);
      return false;
    }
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
