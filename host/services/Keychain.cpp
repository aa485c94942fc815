// Keychain items in a JSON file.
#include "host/services/Keychain.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Base64.h"
#include "host/foundation/JsonText.h"
#include "host/foundation/Printable.h"

namespace host {
namespace {

// Far above a real keychain file (a few items of a few hundred bytes each), so that a file grown
// without bound is refused; items are flat objects, so two levels are all a good file needs.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;
constexpr std::size_t kMaxDepth = 8;
const char* const kTextFields[] = {"service", "accessGroup", "account", "generic", "data"};

// An item list: an array of objects whose known fields are texts.
bool isItemList(const nlohmann::json& doc) {
  if (!doc.is_array()) return false;
  for (const nlohmann::json& item : doc) {
    if (!item.is_object()) return false;
    for (const char* field : kTextFields) {
      auto it = item.find(field);
      if (it != item.end() && !it->is_string()) return false;
    }
  }
  return true;
}

// The items of the file; a missing file is empty, and so is a damaged one, kept aside first (one
// log line), so the next write starts it afresh and loses nothing.
nlohmann::json readItems(const std::string& path) {
  std::string bytes;
  if (!readStoreFile("Keychain", path, bytes, kMaxFileBytes)) return nlohmann::json::array();
  nlohmann::json doc;
  std::string why;
  if (!parseJsonText(bytes, kMaxDepth, doc, why)) {
    keepUnreadableStore("Keychain", path, "is unreadable (" + printable(why) + ")", &bytes);
    return nlohmann::json::array();
  }
  if (!isItemList(doc)) {
    keepUnreadableStore("Keychain", path, "holds no item list", &bytes);
    return nlohmann::json::array();
  }
  return doc;
}

// Items come from readItems, so their fields are texts when present.
bool matches(const nlohmann::json& item, const std::string& service, const std::string& group,
             const std::string& account) {
  return item.is_object() && item.value("service", std::string()) == service &&
         item.value("accessGroup", std::string()) == group && item.value("account", std::string()) == account;
}

bool writeItems(const std::string& path, const nlohmann::json& items) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return writeFileAtomically(path, items.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                             nullptr, LinkPolicy::ThroughToOwnFile);
}

}  // namespace

Keychain& Keychain::shared() {
  static Keychain keychain;
  return keychain;
}

void Keychain::setFilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  path_ = path;
}

std::string Keychain::filePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_.empty() ? AppHome::root() + "/Library/Keychain/keychain.json" : path_;
}

bool Keychain::addOrUpdate(const KeychainItem& item) {
  std::string path = filePath();
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::json items = readItems(path);
  nlohmann::json* existing = nullptr;
  for (nlohmann::json& i : items)
    if (matches(i, item.service, item.accessGroup, item.account)) existing = &i;
  const std::string generic = base64Encode(item.generic), data = base64Encode(item.data);
  if (existing) {
    // The same item again (the framework stores its counters at every launch): nothing to write.
    if (existing->value("generic", std::string()) == generic &&
        existing->value("data", std::string()) == data)
      return true;
  } else {
    items.push_back({{"service", item.service}, {"accessGroup", item.accessGroup}, {"account", item.account}});
    existing = &items.back();
  }
  (*existing)["generic"] = generic;
  (*existing)["data"] = data;
  return writeItems(path, items);
}

std::optional<std::string> Keychain::dataFor(const std::string& service, const std::string& accessGroup,
                                             const std::string& account) const {
  std::string path = filePath();
  std::lock_guard<std::mutex> lock(mutex_);
  for (const nlohmann::json& i : readItems(path)) {
    if (!matches(i, service, accessGroup, account)) continue;
    const nlohmann::json& data = i.contains("data") ? i["data"] : nlohmann::json();
    if (!data.is_string()) return std::nullopt;
    std::string bytes;
    return base64Decode(data.get<std::string>(), bytes) ? std::optional<std::string>(bytes) : std::nullopt;
  }
  return std::nullopt;
}

bool Keychain::remove(const std::string& service, const std::string& accessGroup, const std::string& account) {
  std::string path = filePath();
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::json items = readItems(path);
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& i : items)
    if (!matches(i, service, accessGroup, account)) kept.push_back(i);
  if (kept.size() == items.size()) return false;
  return writeItems(path, kept);
}

}  // namespace host
