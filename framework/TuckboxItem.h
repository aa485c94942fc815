// One record of the app catalogue (the remote key "tuckbox_apps"): a listed app of the family,
// decoded from a JSON object that must carry all nine keys with the right types.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct TuckboxItem {
  std::string bundleId;
  std::string url;
  std::string iconFilename;
  std::string appId;
  std::string name;
  std::string urlScheme;
  std::string everythingBundle;
  float widgetYLocation = 0;
  std::string launchScreenTitle;

  // The record's keys: each key's text is exactly the field name.
  enum class CodingKey { bundleId, url, iconFilename, appId, name, urlScheme, everythingBundle, widgetYLocation, launchScreenTitle };
  static const std::string& keyText(CodingKey key);
  // Nothing for a text that is none of the nine names.
  static std::optional<CodingKey> codingKey(const std::string& text);

  // Decodes one record. A missing key, a null or a value of the wrong type fails it; error then
  // says which key. Keys beyond the nine are ignored.
  static std::optional<TuckboxItem> decode(const nlohmann::json& object, std::string& error);
  // Decodes a catalogue: JSON text holding an array of records, in array order. Any failure
  // (not JSON, not an array, one bad record) fails the whole catalogue.
  static std::optional<std::vector<TuckboxItem>> decodeCatalogue(const std::string& jsonText, std::string& error);
};
