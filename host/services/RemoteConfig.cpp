// Remote-configuration values from property lists, fetched on the background queue.
#include "host/services/RemoteConfig.h"

#include <filesystem>

#include "host/foundation/AppHome.h"
#include "host/foundation/Log.h"
#include "host/foundation/PlistValue.h"
#include "host/foundation/Printable.h"
#include "host/foundation/PropertyList.h"
#include "host/foundation/RunLoop.h"

namespace host {

namespace {
// Far above a real values file (a few dozen keys); a larger one is refused as a failed fetch.
constexpr std::size_t kMaxValuesFileBytes = 4 * 1024 * 1024;
}  // namespace

RemoteConfig& RemoteConfig::shared() {
  static RemoteConfig config;
  return config;
}

void RemoteConfig::setConfigSettings(const RemoteConfigSettings& settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = settings;
}

RemoteConfigSettings RemoteConfig::configSettings() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

// asDictionary() is dereferenced without a check, so dictionary must hold a dictionary; both
// callers check this first. Booleans become "true" or "false" so that boolValue reads them back.
// Integers, reals and strings keep stringValue's text, and anything else is logged, with from
// naming the file, and left out.
std::map<std::string, std::string> RemoteConfig::textsOf(const PlistValue& dictionary, const std::string& from) {
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : *dictionary.asDictionary()) {
    switch (value.type()) {
      case PlistValue::Type::Bool: out[key] = value.boolValue() ? "true" : "false"; break;
      case PlistValue::Type::Integer:
      case PlistValue::Type::Real:
      case PlistValue::Type::String: out[key] = value.stringValue(); break;
      default:
        logWrite("RemoteConfig: " + printable(from) + ": key " + printable(key) +
                 " is not a plain value; skipped\n");
    }
  }
  return out;
}

bool RemoteConfig::setDefaultsFromPlist(const std::string& path) {
  PlistValue plist;
  // A read failure and a top-level array or scalar both end here, and the earlier defaults stay
  // untouched.
  if (!PropertyList::readFile(path, plist) || !plist.asDictionary()) {
    logWrite("RemoteConfig: no defaults dictionary at " + printable(path) + "\n");
    return false;
  }
  setDefaults(textsOf(plist, path));
  return true;
}

void RemoteConfig::setDefaults(const std::map<std::string, std::string>& defaults) {
  std::lock_guard<std::mutex> lock(mutex_);
  defaults_ = defaults;
}

// Active values are looked up first, then defaults. A key in neither gets a Static value, whose
// readings are false or empty.
RemoteConfigValue RemoteConfig::configValue(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteConfigValue::Source::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteConfigValue::Source::Default};
  return {};
}

void RemoteConfig::setActiveValues(const std::map<std::string, std::string>& values) {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = values;
}

void RemoteConfig::setRemoteValuesPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  remotePath_ = path;
}

std::string RemoteConfig::remoteValuesPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return remotePath_.empty() ? AppHome::root() + "/Library/RemoteConfig.plist" : remotePath_;
}

void RemoteConfig::fetchAndActivate(Completion completion) {
  // The path is fixed here, so a later setRemoteValuesPath does not change a fetch that is already
  // queued. The count grows when the fetch is asked for, before its file is read.
  std::string path = remoteValuesPath();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++fetchCount_;
  }
  RunLoop::main().postBackground([this, path, completion = std::move(completion)] {
    FetchStatus status = FetchStatus::SuccessFetchedFromRemote;
    std::optional<std::string> error;
    PlistValue plist;
    // exists() with an error code does not throw. When it cannot tell, it answers false, and the
    // fetch is taken as finding no file.
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
      // No values file yet: a normal start on the defaults, not a failure.
    } else if (PropertyList::readFile(path, plist, kMaxValuesFileBytes) && plist.asDictionary()) {
      // The active values are replaced as a whole, so a key dropped from the file falls back to
      // its default.
      setActiveValues(textsOf(plist, path));
    } else {
      status = FetchStatus::Error;
      error = "no remote values at " + path;
      logWrite("RemoteConfig: fetch failed: " + printable(*error) + "\n");
    }
    // The completion is posted again so that it runs on the main run loop, not on the background
    // thread that read the file.
    if (completion) RunLoop::main().post([completion, status, error] { completion(status, error); });
  });
}

std::size_t RemoteConfig::fetchCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fetchCount_;
}

void RemoteConfig::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = RemoteConfigSettings();
  defaults_.clear();
  active_.clear();
  remotePath_.clear();
  fetchCount_ = 0;
}

}  // namespace host
