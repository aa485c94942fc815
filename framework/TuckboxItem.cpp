// Decoding of app-catalogue records.
#include "framework/TuckboxItem.h"

#include <nlohmann/json.hpp>

namespace {
// The nine key texts in the order of CodingKey, so an enumerator's integer value indexes its own
// text; keyText, codingKey and decode all rely on this order matching the enum.
const std::string kKeys[] = {"bundleId", "url",           "iconFilename",    "appId",
                             "name",     "urlScheme",     "everythingBundle", "widgetYLocation",
                             "launchScreenTitle"};
}

const std::string& TuckboxItem::keyText(CodingKey key) { return kKeys[static_cast<int>(key)]; }

std::optional<TuckboxItem::CodingKey> TuckboxItem::codingKey(const std::string& text) {
  // Linear search over the nine texts. Matching is exact and case-sensitive, so "BundleId" answers
  // nothing.
  for (int i = 0; i < 9; ++i)
    if (kKeys[i] == text) return static_cast<CodingKey>(i);
  return std::nullopt;
}

std::optional<TuckboxItem> TuckboxItem::decode(const nlohmann::json& object, std::string& error) {
  if (!object.is_object()) {
    error = "expected an object, found " + std::string(object.type_name());
    return std::nullopt;
  }
  TuckboxItem item;
  // The text fields by key index; widgetYLocation (index 7) is the one number.
  std::string* texts[] = {&item.bundleId,  &item.url,        &item.iconFilename, &item.appId,
                          &item.name,      &item.urlScheme,  &item.everythingBundle, nullptr,
                          &item.launchScreenTitle};
  // Fields in declaration order, so the first bad key is the one reported.
  for (int i = 0; i < 9; ++i) {
    const std::string& key = kKeys[i];
    auto it = object.find(key);
    if (it == object.end()) {
      error = "key not found: \"" + key + "\"";
      return std::nullopt;
    }
    // A null slot in texts marks the one number field, widgetYLocation at index 7; every other key
    // must hold a string.
    bool isNumberField = texts[i] == nullptr;
    // Null is checked before the type so that it gets its own message; for example {"url": null}
    // fails with "value not found: \"url\" is null" rather than a type mismatch.
    if (it->is_null()) {
      error = "value not found: \"" + key + "\" is null";
      return std::nullopt;
    }
    // nlohmann's is_number accepts integers and floating values alike, so 120 and 120.5 both pass,
    // and get<float> converts either.
    if (isNumberField ? !it->is_number() : !it->is_string()) {
      error = "type mismatch: \"" + key + "\" expected " + (isNumberField ? "a number" : "a string") +
              ", found " + it->type_name();
      return std::nullopt;
    }
    if (isNumberField)
      item.widgetYLocation = it->get<float>();
    else
      *texts[i] = it->get<std::string>();
  }
  return item;
}

std::optional<std::vector<TuckboxItem>> TuckboxItem::decodeCatalogue(const std::string& jsonText, std::string& error) {
  // With no callback and exceptions turned off, parse returns a discarded value for bad text
  // instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) {
    error = "the data is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_array()) {
    error = "expected an array, found " + std::string(doc.type_name());
    return std::nullopt;
  }
  std::vector<TuckboxItem> items;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    std::string recordError;
    std::optional<TuckboxItem> item = decode(doc[i], recordError);
    if (!item) {
      // The index is zero-based: a third record lacking "url" gives "record 2: key not found:
      // \"url\"". Decoding stops at the first bad record, and records already decoded are dropped.
      error = "record " + std::to_string(i) + ": " + recordError;
      return std::nullopt;
    }
    items.push_back(std::move(*item));
  }
  return items;
}
