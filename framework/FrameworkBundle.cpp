// Locating the framework's resource folder through the loaded library's own path.
#include "framework/FrameworkBundle.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace {
// The mutex guards the override text that setPath writes and path reads.
std::mutex& overrideMutex() {
  static std::mutex m;
  return m;
}
std::string& overridePath() {
  static std::string p;
  return p;
}

std::string besideLibrary() {
  Dl_info info{};
  // dladdr on a function of this file gives the path of the library that contains it. Any failure
  // gives an empty text, and path then reports no folder.
  if (!dladdr(reinterpret_cast<void*>(&besideLibrary), &info) || !info.dli_fname) return std::string();
  std::error_code ec;
  // canonical resolves links, so the folder is looked for beside the real library file.
  std::filesystem::path lib = std::filesystem::canonical(info.dli_fname, ec);
  if (ec) return std::string();
  return (lib.parent_path() / "HollyvetFramework.bundle").string();
}
}  // namespace

std::string FrameworkBundle::path() {
  std::string p;
  {
    std::lock_guard<std::mutex> lock(overrideMutex());
    // The override is copied under the lock, so the filesystem check below runs without holding
    // it.
    p = overridePath();
  }
  if (p.empty()) p = besideLibrary();
  std::error_code ec;
  // A set override that is not a directory gives an empty text; it does not fall back to the
  // folder beside the library.
  return !p.empty() && std::filesystem::is_directory(p, ec) ? p : std::string();
}

void FrameworkBundle::setPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(overrideMutex());
  overridePath() = path;
}

std::string FrameworkBundle::pathForResource(const std::string& fileName) {
  std::string folder = path();
  // A name containing '/' is refused, so only files directly inside the folder can be returned.
  if (folder.empty() || fileName.empty() || fileName.find('/') != std::string::npos) return std::string();
  std::filesystem::path file = std::filesystem::path(folder) / fileName;
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}
