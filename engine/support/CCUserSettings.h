// The engine's persistent settings: booleans, integers and texts kept in the app's standard
// user defaults (host::UserDefaults). Keys still found in the legacy XML file
// "UserDefault.xml" in the caches folder are moved into the user defaults when first read or
// written, and the file shrinks key by key. The legacy file is read once per store (a regular
// file of bounded size only) and kept parsed until the store is purged. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace canvas {

class CCUserSettings {
 public:
  // The one store (stateless), created on first use; builds the legacy file path first.
  static CCUserSettings* sharedUserSettings();
  // Forgets the store (and the legacy path, built again on next use).
  static void purgeSharedUserSettings();

  bool boolForKey(const char* key);
  bool boolForKey(const char* key, bool defaultValue);
  // A stored integer beyond the 32-bit range reads as the nearest end of it.
  int32_t integerForKey(const char* key);
  int32_t integerForKey(const char* key, int32_t defaultValue);
  std::string stringForKey(const char* key);
  std::string stringForKey(const char* key, const std::string& defaultValue);

  // Stored at once in memory; written to disk by synchronize (or the store's own saving).
  void setBoolForKey(const char* key, bool value);
  void setIntegerForKey(const char* key, int32_t value);
  void setStringForKey(const char* key, const std::string& value);

  // Writes the user defaults to disk now.
  void synchronize();

  // The legacy file's path (caches folder + "/UserDefault.xml").
  static const std::string& getLegacyFilePath();

 private:
  CCUserSettings() = default;
  static void initLegacyFilePath();
  static bool legacyFileExists();
  // The parsed legacy file, read on the first call after a purge; null when there is none or it
  // could not be read (not retried until the next purge).
  static tinyxml2::XMLDocument* legacyDocument();
  // The element named key in the legacy file, with the kept document in *document (null when
  // there is no element).
  static tinyxml2::XMLElement* findLegacyNode(const char* key, tinyxml2::XMLDocument** document);
  // Removes the element (if any) from the kept document and saves it to the legacy file.
  static void deleteLegacyNode(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* node);
  // The legacy text of key when the file holds it with text; the element is then taken out.
  static bool takeLegacyText(const char* key, std::string& text);
  // Removes key from the legacy file when it is there.
  static void removeLegacyKey(const char* key);

  static CCUserSettings* sharedInstance;
  static std::string legacyFilePath;
};

}  // namespace canvas
