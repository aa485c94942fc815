// The user-defaults store: one property-list dictionary kept in memory and saved atomically to
// Library/Preferences/defaults.plist in the app's home. Values set are read back at once; they
// reach the disk on synchronize, and the standard store also saves pending changes by itself
// at exit and when the application enters the background (saveStandardIfNeeded), so a value set
// without synchronize is not lost. Shared by the engine's settings store, the application launch
// and the framework library. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "host/foundation/PlistValue.h"

namespace host {

class UserDefaults {
 public:
  // The app's store, reading AppHome's preferences file on first use.
  static UserDefaults& standard();
  // Saves pending changes of the standard store, if any (background and exit hooks). False when
  // they could not be written (the write logs why); they then stay pending.
  static bool saveStandardIfNeeded();
  // Saves and forgets the standard store; the next standard() reads the file again from the
  // current app home (tests that switch homes).
  static void resetStandard();
  // The file of the standard store in the current app home.
  static std::string standardFilePath();

  // A store over any file (read now when it exists; an unreadable file starts empty, its content
  // kept beside it before a save replaces it: keepUnreadableStore).
  explicit UserDefaults(std::string filePath);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  const std::string& filePath() const { return path_; }

  // The value under key; Null when absent.
  PlistValue objectForKey(const std::string& key) const;
  bool hasKey(const std::string& key) const;
  // Stores a value; a Null value removes the key.
  void setObject(const std::string& key, const PlistValue& value);
  void removeObjectForKey(const std::string& key);

  // Typed reads with the platform's conversions; absent keys give false, 0, 0.0, "".
  bool boolForKey(const std::string& key) const;
  std::int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  // A text, or the decimal text of a number; "" for absent keys and other kinds.
  std::string stringForKey(const std::string& key) const;

  void setBool(const std::string& key, bool value);
  void setInteger(const std::string& key, std::int64_t value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);
  // A date in seconds since 1970.
  void setDate(const std::string& key, double secondsSince1970);

  // Writes the store when it has unsaved changes. Returns false when the write failed; the
  // changes then stay pending. A failing file logs one warning until it is written again.
  bool synchronize();

 private:
  mutable std::mutex mutex_;
  std::string path_;
  PlistValue::Dictionary values_;
  bool dirty_ = false;
};

}  // namespace host
