// Shared keychain records of the family's apps.
#include "framework/SharedKeychainStore.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "host/foundation/JsonText.h"
#include "host/services/Keychain.h"

// Function-local statics are built on the first call and live for the process, so the returned
// references stay valid.
const std::string& SharedKeychainStore::service() {
  static const std::string s = "tuckbox_prefs";
  return s;
}

const std::string& SharedKeychainStore::accessGroup() {
  static const std::string g = "group.com.hollyvet.tuckbox";
  return g;
}

// Produces a JSON object such as {"archive":"number","value":7}. A Bool value keeps its type (true
// gives "value":true), and any other type is written through integerValue.
std::string SharedKeychainStore::archiveNumber(const host::Value& number) {
  nlohmann::json archive = {{"archive", "number"}};
  if (number.type() == host::Value::Type::Bool)
    archive["value"] = number.boolValue();
  else
    archive["value"] = number.integerValue();
  return archive.dump();
}

host::Value SharedKeychainStore::unarchiveNumber(const std::string& bytes) {
  // The bytes come from a file other apps write too: anything but a flat archive is no number.
  nlohmann::json archive;
  std::string why;
  // Text that does not parse, or whose top level is not an object, reads as nil.
  if (!host::parseJsonText(bytes, 2, archive, why) || !archive.is_object()) return host::Value();
  auto kind = archive.find("archive");
  if (kind == archive.end() || !kind->is_string() || kind->get<std::string>() != "number") return host::Value();
  auto v = archive.find("value");
  if (v == archive.end()) return host::Value();
  if (v->is_boolean()) return host::Value(v->get<bool>());
  // This check comes before the integer case, which also accepts unsigned numbers. An unsigned
  // value above INT64_MAX, for example 2^63, would not fit std::int64_t, so it reads as nil.
  if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return host::Value();
  if (v->is_number_integer()) return host::Value(v->get<std::int64_t>());
  // Floating values come back as doubles. Strings, arrays, objects and null under "value" read as
  // nil.
  if (v->is_number_float()) return host::Value(v->get<double>());
  return host::Value();
}

host::Value SharedKeychainStore::objectForKey(const std::string& key) {
  std::optional<std::string> data = host::Keychain::shared().dataFor(service(), accessGroup(), key);
  // When no item exists under the key, the result is nil and nothing is unarchived.
  return data ? unarchiveNumber(*data) : host::Value();
}

void SharedKeychainStore::store(const std::string& key, const host::Value& number) {
  // Both setters end here, so every record gets the same service and access group and the key is
  // given twice.
  host::Keychain::shared().addOrUpdate({service(), accessGroup(), key, key, archiveNumber(number)});
}

void SharedKeychainStore::setBool(const std::string& key, bool value) { store(key, host::Value(value)); }

void SharedKeychainStore::setInteger(const std::string& key, std::int64_t value) { store(key, host::Value(value)); }
