// The user-defaults store and its process-wide standard instance.
#include "host/foundation/UserDefaults.h"

#include <cstdlib>
#include <memory>

#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/PropertyList.h"

namespace host {

namespace {

// Far above a real settings file (a few dozen keys): a larger one is refused and the store
// starts empty, rather than holding the whole file in memory.
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

std::mutex& standardMutex() {
  static std::mutex m;
  return m;
}

// Never destroyed, so that exit handlers and late static destructors can still use it.
UserDefaults*& standardInstance() {
  static UserDefaults* instance = nullptr;
  return instance;
}

}  // namespace

std::string UserDefaults::standardFilePath() {
  return AppHome::preferencesPath() + "/defaults.plist";
}

UserDefaults& UserDefaults::standard() {
  std::lock_guard<std::mutex> lock(standardMutex());
  UserDefaults*& instance = standardInstance();
  if (!instance) {
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
      exitHookInstalled = true;
      std::atexit([] { UserDefaults::saveStandardIfNeeded(); });
    }
    instance = new UserDefaults(standardFilePath());
  }
  return *instance;
}

bool UserDefaults::saveStandardIfNeeded() {
  std::lock_guard<std::mutex> lock(standardMutex());
  UserDefaults* instance = standardInstance();
  return !instance || instance->synchronize();
}

void UserDefaults::resetStandard() {
  std::lock_guard<std::mutex> lock(standardMutex());
  UserDefaults*& instance = standardInstance();
  if (!instance) return;
  instance->synchronize();
  delete instance;
  instance = nullptr;
}

UserDefaults::UserDefaults(std::string filePath) : path_(std::move(filePath)) {
  std::string text;
  if (!readStoreFile("UserDefaults", path_, text, kMaxFileBytes)) return;
  PlistValue root;
  if (!PropertyList::parse(text, root) || !root.asDictionary()) {
    // Kept aside: the next save replaces it.
    keepUnreadableStore("UserDefaults", path_, "is unreadable (no property list of a dictionary)", &text);
    return;
  }
  values_ = std::move(*root.asDictionary());
}

PlistValue UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? PlistValue() : it->second;
}

bool UserDefaults::hasKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.count(key) != 0;
}

void UserDefaults::setObject(const std::string& key, const PlistValue& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  // Setting what the store already holds leaves nothing to save: every launch sets the same
  // flags again, and each save is a synchronous write to the disk.
  if (value.isNull()) {
    if (it == values_.end()) return;
    values_.erase(it);
  } else {
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
  }
  dirty_ = true;
}

void UserDefaults::removeObjectForKey(const std::string& key) { setObject(key, PlistValue()); }

bool UserDefaults::boolForKey(const std::string& key) const { return objectForKey(key).boolValue(); }

std::int64_t UserDefaults::integerForKey(const std::string& key) const {
  return objectForKey(key).integerValue();
}

double UserDefaults::doubleForKey(const std::string& key) const {
  return objectForKey(key).realValue();
}

std::string UserDefaults::stringForKey(const std::string& key) const {
  return objectForKey(key).stringValue();
}

void UserDefaults::setBool(const std::string& key, bool value) { setObject(key, PlistValue(value)); }
void UserDefaults::setInteger(const std::string& key, std::int64_t value) {
  setObject(key, PlistValue(value));
}
void UserDefaults::setDouble(const std::string& key, double value) {
  setObject(key, PlistValue(value));
}
void UserDefaults::setString(const std::string& key, const std::string& value) {
  setObject(key, PlistValue(value));
}
void UserDefaults::setDate(const std::string& key, double secondsSince1970) {
  setObject(key, PlistValue::date(secondsSince1970));
}

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!dirty_) return true;
  // Saved through a link to the user's own file (settings kept in a dotfiles folder).
  if (!PropertyList::writeFile(path_, PlistValue(values_), LinkPolicy::ThroughToOwnFile)) return false;
  dirty_ = false;
  return true;
}

}  // namespace host
