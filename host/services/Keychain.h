// The keychain stand-in: generic-password items kept in a JSON file in the app's home
// (Library/Keychain/keychain.json unless another file is set, which is how apps of one family
// share it). An item is found by its service, access group and account. Not a secret store:
// the data is base64 in a readable file. Thread-safe; every write goes to the file atomically.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace host {

struct KeychainItem {
  std::string service;
  std::string accessGroup;
  std::string account;
  std::string generic;  // the generic attribute, bytes
  std::string data;     // the item's data, bytes
};

class Keychain {
 public:
  static Keychain& shared();

  // The file; an empty path goes back to the app home's default.
  void setFilePath(const std::string& path);
  std::string filePath() const;

  // Adds the item, or replaces the data and generic attribute of the item with the same
  // service, access group and account. False (and a log line) when the file cannot be written.
  bool addOrUpdate(const KeychainItem& item);
  // The data of the matching item; nothing when there is none.
  std::optional<std::string> dataFor(const std::string& service, const std::string& accessGroup,
                                     const std::string& account) const;
  // False when there was no such item or the file cannot be written.
  bool remove(const std::string& service, const std::string& accessGroup, const std::string& account);

 private:
  mutable std::mutex mutex_;
  std::string path_;
};

}  // namespace host
