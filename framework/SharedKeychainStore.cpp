// Shared keychain records of the family's apps.
#include "framework/SharedKeychainStore.h"

#include <nlohmann/json.hpp>

#include "host/services/Keychain.h"

const std::string& SharedKeychainStore::service() {
  static const std::string s = "tuckbox_prefs";
  return s;
}

const std::string& SharedKeychainStore::accessGroup() {
  static const std::string g = "group.com.hollyvet.tuckbox";
  return g;
}

std::string SharedKeychainStore::archiveNumber(const host::Value& number) {
  nlohmann::json archive = {{"archive", "number"}};
  if (number.type() == host::Value::Type::Bool)
    archive["value"] = number.boolValue();
  else
    archive["value"] = number.integerValue();
  return archive.dump();
}

host::Value SharedKeychainStore::unarchiveNumber(const std::string& bytes) {
  nlohmann::json archive = nlohmann::json::parse(bytes, nullptr, false);
  if (!archive.is_object() || archive.value("archive", std::string()) != "number") return host::Value();
  const nlohmann::json& v = archive.contains("value") ? archive["value"] : nlohmann::json();
  if (v.is_boolean()) return host::Value(v.get<bool>());
  if (v.is_number_integer()) return host::Value(v.get<std::int64_t>());
  if (v.is_number_float()) return host::Value(v.get<double>());
  return host::Value();
}

host::Value SharedKeychainStore::objectForKey(const std::string& key) {
  std::optional<std::string> data = host::Keychain::shared().dataFor(service(), accessGroup(), key);
  return data ? unarchiveNumber(*data) : host::Value();
}

void SharedKeychainStore::store(const std::string& key, const host::Value& number) {
  host::Keychain::shared().addOrUpdate({service(), accessGroup(), key, key, archiveNumber(number)});
}

void SharedKeychainStore::setBool(const std::string& key, bool value) { store(key, host::Value(value)); }

void SharedKeychainStore::setInteger(const std::string& key, std::int64_t value) { store(key, host::Value(value)); }
