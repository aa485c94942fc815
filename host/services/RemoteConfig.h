// The remote-configuration client stand-in. Values come from two layers: defaults installed
// from a property list, and active values that a fetch-and-activate reads from the "remote"
// property list in the app's home (Library/RemoteConfig.plist unless another file is set) or
// that tests set directly. Active values win over defaults. A fetch reads the file on the
// background queue and delivers its completion on the main run loop. Fetches are not throttled;
// the settings are only kept. Thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "host/services/RemoteConfigValue.h"

namespace host {

class PlistValue;

struct RemoteConfigSettings {
  double minimumFetchInterval = 43200;  // seconds
  double fetchTimeout = 60;             // seconds
};

class RemoteConfig {
 public:
  enum class FetchStatus { SuccessFetchedFromRemote, Error };
  using Completion = std::function<void(FetchStatus status, const std::optional<std::string>& error)>;

  static RemoteConfig& shared();

  void setConfigSettings(const RemoteConfigSettings& settings);
  RemoteConfigSettings configSettings() const;

  // Installs the top-level entries of a property-list dictionary as defaults, replacing earlier
  // ones. False (and a log line) when the file is missing or is no dictionary.
  bool setDefaultsFromPlist(const std::string& path);
  void setDefaults(const std::map<std::string, std::string>& defaults);

  RemoteConfigValue configValue(const std::string& key) const;

  // Replaces the active values, as a completed fetch would (tests).
  void setActiveValues(const std::map<std::string, std::string>& values);

  // The "remote" file read by fetches; an empty path goes back to the app home's default.
  void setRemoteValuesPath(const std::string& path);
  std::string remoteValuesPath() const;

  // Reads the remote file on the background queue and activates its values. Without a file the
  // fetch succeeds and the active values stay (the defaults serve); an unreadable or damaged
  // file fails it (with a log line) and keeps them. The completion then runs on the main run
  // loop with the outcome.
  void fetchAndActivate(Completion completion);
  std::size_t fetchCount() const;

  // Forgets defaults, active values, settings and counts (tests).
  void reset();

 private:
  // Texts of the plain entries of a dictionary; containers, dates and data are skipped.
  static std::map<std::string, std::string> textsOf(const PlistValue& dictionary, const std::string& from);

  mutable std::mutex mutex_;
  RemoteConfigSettings settings_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::string remotePath_;
  std::size_t fetchCount_ = 0;
};

}  // namespace host
