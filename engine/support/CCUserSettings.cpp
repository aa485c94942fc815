// Settings in the user defaults with migration from the legacy XML file.
#include "engine/support/CCUserSettings.h"

#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/base/CCLog.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/UserDefaults.h"

namespace canvas {

CCUserSettings* CCUserSettings::sharedInstance = nullptr;
std::string CCUserSettings::legacyFilePath;

namespace {

// Far above a real legacy file (a few dozen short keys): a larger one is refused, not read.
constexpr std::size_t kMaxLegacyFileBytes = 1024 * 1024;

// The legacy file is read once per store and kept parsed: every settings read looks a key up in
// it, and a start reads dozens of keys.
struct LegacyFile {
  bool read = false;
  std::unique_ptr<tinyxml2::XMLDocument> document;  // null: no file, or one that could not be read
};

LegacyFile& legacyFile() {
  static LegacyFile file;
  return file;
}

void forgetLegacyFile() {
  legacyFile().read = false;
  legacyFile().document.reset();
}

// A stored count past what a 32-bit counter holds (a settings file edited by hand, or kept from a
// 64-bit store) is held at the nearest end rather than going round: the game's counters then stay
// at their largest value instead of turning negative.
int32_t held32(std::int64_t value) {
  return static_cast<int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
}

}  // namespace

CCUserSettings* CCUserSettings::sharedUserSettings() {
  initLegacyFilePath();
  if (!sharedInstance) sharedInstance = new CCUserSettings();
  return sharedInstance;
}

void CCUserSettings::purgeSharedUserSettings() {
  delete sharedInstance;
  sharedInstance = nullptr;
  legacyFilePath.clear();
  forgetLegacyFile();
}

const std::string& CCUserSettings::getLegacyFilePath() {
  initLegacyFilePath();
  return legacyFilePath;
}

void CCUserSettings::initLegacyFilePath() {
  if (legacyFilePath.empty()) legacyFilePath = host::AppHome::cachesPath() + "/UserDefault.xml";
}

bool CCUserSettings::legacyFileExists() {
  // Asks without opening: opening a named pipe put in the file's place would wait for ever.
  return ::access(getLegacyFilePath().c_str(), R_OK) == 0;
}

tinyxml2::XMLDocument* CCUserSettings::legacyDocument() {
  LegacyFile& file = legacyFile();
  if (file.read) return file.document.get();
  file.read = true;
  if (!legacyFileExists()) return nullptr;
  // Only a regular file of a bounded size is read, without waiting on it.
  std::string bytes;
  if (!host::readWholeFile(getLegacyFilePath(), bytes, kMaxLegacyFileBytes) || bytes.empty()) {
    CCLog("can not read xml file");
    return nullptr;
  }
  file.document = std::make_unique<tinyxml2::XMLDocument>();
  file.document->Parse(bytes.data(), bytes.size());
  return file.document.get();
}

tinyxml2::XMLElement* CCUserSettings::findLegacyNode(const char* key,
                                                     tinyxml2::XMLDocument** document) {
  *document = nullptr;
  if (!key) return nullptr;
  tinyxml2::XMLDocument* doc = legacyDocument();
  if (!doc) return nullptr;
  tinyxml2::XMLElement* root = doc->RootElement();
  if (!root) {
    CCLog("read root node error");
    // Said once: the same document would give the same answer at every read.
    legacyFile().document.reset();
    return nullptr;
  }
  tinyxml2::XMLElement* child = root->FirstChildElement();
  if (!child) {
    // Every key has moved out: the legacy file is no longer needed.
    std::remove(getLegacyFilePath().c_str());
    legacyFile().document.reset();
    return nullptr;
  }
  for (; child; child = child->NextSiblingElement()) {
    if (std::strcmp(child->Name(), key) == 0) {
      *document = doc;
      return child;
    }
  }
  return nullptr;
}

void CCUserSettings::deleteLegacyNode(tinyxml2::XMLDocument* document, tinyxml2::XMLElement* node) {
  if (!document || !node) return;
  node->Parent()->DeleteChild(node);
  tinyxml2::XMLPrinter printer;
  document->Print(&printer);
  host::writeFileAtomically(getLegacyFilePath(),
                            std::string(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0),
                            nullptr, host::LinkPolicy::ThroughToOwnFile);
}

bool CCUserSettings::takeLegacyText(const char* key, std::string& text) {
  tinyxml2::XMLDocument* doc = nullptr;
  tinyxml2::XMLElement* node = findLegacyNode(key, &doc);
  if (!node) return false;
  const tinyxml2::XMLNode* first = node->FirstChild();
  if (!first) {
    // An empty entry is dropped without migrating anything.
    deleteLegacyNode(doc, node);
    return false;
  }
  text = first->Value() ? first->Value() : "";
  deleteLegacyNode(doc, node);
  return true;
}

void CCUserSettings::removeLegacyKey(const char* key) {
  tinyxml2::XMLDocument* doc = nullptr;
  tinyxml2::XMLElement* node = findLegacyNode(key, &doc);
  deleteLegacyNode(doc, node);
}

bool CCUserSettings::boolForKey(const char* key) { return boolForKey(key, false); }

bool CCUserSettings::boolForKey(const char* key, bool defaultValue) {
  std::string text;
  if (takeLegacyText(key, text)) {
    const bool value = text == "true";
    setBoolForKey(key, value);
    synchronize();
    return value;
  }
  if (!key) return defaultValue;
  host::PlistValue stored = host::UserDefaults::standard().objectForKey(key);
  return stored.isNull() ? defaultValue : stored.boolValue();
}

int32_t CCUserSettings::integerForKey(const char* key) { return integerForKey(key, 0); }

int32_t CCUserSettings::integerForKey(const char* key, int32_t defaultValue) {
  std::string text;
  if (takeLegacyText(key, text)) {
    // The leading decimal number of the text, as atoi reads it ("12abc" is 12), but held within
    // range where atoi's result is undefined.
    const int32_t value = held32(std::strtoll(text.c_str(), nullptr, 10));
    setIntegerForKey(key, value);
    synchronize();
    return value;
  }
  if (!key) return defaultValue;
  host::PlistValue stored = host::UserDefaults::standard().objectForKey(key);
  return stored.isNull() ? defaultValue : held32(stored.integerValue());
}

std::string CCUserSettings::stringForKey(const char* key) { return stringForKey(key, ""); }

std::string CCUserSettings::stringForKey(const char* key, const std::string& defaultValue) {
  std::string text;
  if (takeLegacyText(key, text)) {
    setStringForKey(key, text);
    synchronize();
    return text;
  }
  if (!key) return defaultValue;
  host::PlistValue stored = host::UserDefaults::standard().objectForKey(key);
  // Texts and numbers read as text; other kinds count as absent.
  if (stored.asString() || stored.isNumber()) return stored.stringValue();
  return defaultValue;
}

void CCUserSettings::setBoolForKey(const char* key, bool value) {
  if (!key) return;
  removeLegacyKey(key);
  host::UserDefaults::standard().setBool(key, value);
}

void CCUserSettings::setIntegerForKey(const char* key, int32_t value) {
  if (!key) return;
  removeLegacyKey(key);
  host::UserDefaults::standard().setInteger(key, value);
}

void CCUserSettings::setStringForKey(const char* key, const std::string& value) {
  if (!key) return;
  removeLegacyKey(key);
  host::UserDefaults::standard().setString(key, value);
}

void CCUserSettings::synchronize() { host::UserDefaults::standard().synchronize(); }

}  // namespace canvas
