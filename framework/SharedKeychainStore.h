// The records that all apps of the family share through the keychain: service "tuckbox_prefs"
// in the family's access group, one generic-password item per key (account and generic
// attribute = the key), whose data is an archived number holding a boolean or an integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/runtime/Value.h"

class SharedKeychainStore {
 public:
  static const std::string& service();
  static const std::string& accessGroup();

  // The archived value under key: a bool or integer value; nil when absent or when the data
  // is not an archived number.
  static host::Value objectForKey(const std::string& key);
  // Add or update; failures are logged by the keychain and not reported further.
  static void setBool(const std::string& key, bool value);
  static void setInteger(const std::string& key, std::int64_t value);

  // The archive of a number and its reading (nil unless the bytes are an archived number).
  static std::string archiveNumber(const host::Value& number);
  static host::Value unarchiveNumber(const std::string& bytes);

 private:
  static void store(const std::string& key, const host::Value& number);
};
