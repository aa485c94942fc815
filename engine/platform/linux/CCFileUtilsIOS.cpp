// Bundle look-ups and property-list conversion for the file utilities.
#include "engine/platform/linux/CCFileUtilsIOS.h"

#include <sys/stat.h>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/PropertyList.h"

namespace canvas {

namespace {

// A forward declaration, because the dictionary and array builders recurse through this function
// for nested values.
CCObject* newObjectFromPlist(const host::PlistValue& value);

// Values that convert to null, such as data and dates, are left out, so the dictionary can hold
// fewer entries than the source.
CCDictionary* newDictionaryFromPlist(const host::PlistValue::Dictionary& source) {
  auto* dict = new CCDictionary();
  for (const auto& [key, item] : source) {
    CCObject* object = newObjectFromPlist(item);
    if (!object) continue;
    dict->setObject(object, key);
    object->release();  // the dictionary holds the only reference
  }
  return dict;
}

CCArray* newArrayFromPlist(const host::PlistValue::Array& source) {
  auto* array = new CCArray();
  // Capacity 1 is only the starting size; addObject grows the array.
  array->initWithCapacity(1);
  for (const host::PlistValue& item : source) {
    CCObject* object = newObjectFromPlist(item);
    if (!object) continue;
    array->addObject(object);
    object->release();
  }
  return array;
}

// A new object (reference count 1) for a property-list value; numbers and booleans arrive as
// their decimal text; data and dates are skipped (null).
CCObject* newObjectFromPlist(const host::PlistValue& value) {
  // Dictionaries and arrays are checked first, so nested containers recurse; strings are copied
  // into a new CCString.
  if (const auto* dict = value.asDictionary()) return newDictionaryFromPlist(*dict);
  if (const auto* array = value.asArray()) return newArrayFromPlist(*array);
  if (const auto* text = value.asString()) return new CCString(*text);
  if (value.isNumber()) return new CCString(value.stringValue());
  return nullptr;
}

// A forward declaration for the mutual recursion between plistFromObject and the container
// writers.
host::PlistValue plistFromObject(CCObject* object, bool& ok);

// Rejected items are dropped, so indices shift: an array of [string, number, string] is written as
// two strings.
host::PlistValue plistFromArray(CCArray* array) {
  host::PlistValue::Array out;
  for (unsigned int i = 0; i < array->count(); ++i) {
    bool ok = false;
    host::PlistValue item = plistFromObject(array->objectAtIndex(i), ok);
    if (ok) out.push_back(std::move(item));
  }
  return host::PlistValue(std::move(out));
}

host::PlistValue plistFromDictionary(CCDictionary* dict) {
  host::PlistValue::Dictionary out;
  for (CCDictElement* element : *dict) {
    bool ok = false;
    host::PlistValue item = plistFromObject(element->getObject(), ok);
    // Keys are taken from getStringKey, so each entry is written under its string key.
    if (ok) out[element->getStringKey()] = std::move(item);
  }
  return host::PlistValue(std::move(out));
}

// Only dictionaries, strings and arrays are written; other values (boxed numbers) are skipped.
host::PlistValue plistFromObject(CCObject* object, bool& ok) {
  // ok is preset so that each matching branch returns success; only the fall-through at the end
  // reports failure.
  ok = true;
  if (auto* dict = dynamic_cast<CCDictionary*>(object)) return plistFromDictionary(dict);
  if (auto* text = dynamic_cast<CCString*>(object)) return host::PlistValue(text->text());
  if (auto* array = dynamic_cast<CCArray*>(object)) return plistFromArray(array);
  ok = false;
  return host::PlistValue();
}

// stat also succeeds for directories, so a directory path counts as existing.
bool fileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

std::string CCFileUtilsIOS::getWritablePath() { return host::AppHome::documentsPath() + "/"; }

// A relative path splits at its last slash: "fonts/a.ttf" looks up "a.ttf" in "fonts", while
// "a.ttf" looks in the bundle's top level. An empty result means the file was not found.
bool CCFileUtilsIOS::isFileExist(const std::string& path) {
  if (path.empty()) return false;
  if (path[0] == '/') return fileExists(path);
  size_t slash = path.rfind('/');
  std::string subdirectory = slash == std::string::npos ? std::string() : path.substr(0, slash);
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  return !host::Bundle::pathForResource(file, subdirectory).empty();
}

bool CCFileUtilsIOS::isAbsolutePath(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string CCFileUtilsIOS::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                               const std::string& fileName) {
  // An absolute directory is joined with no separator added, so it must end in "/": "/tmp/" with
  // "a.png" gives "/tmp/a.png". A missing file yields an empty string, and a relative directory is
  // resolved through the bundle.
  if (!directory.empty() && directory[0] == '/') {
    std::string path = directory + fileName;
    return fileExists(path) ? path : std::string();
  }
  return host::Bundle::pathForResource(fileName, directory);
}

// Returns null when the file cannot be read or its root is not a dictionary; otherwise the caller
// receives a new dictionary with reference count 1.
CCDictionary* CCFileUtilsIOS::createCCDictionaryWithContentsOfFile(const std::string& fileName) {
  host::PlistValue root;
  if (!host::PropertyList::readFile(sharedFileUtils()->fullPathForFilename(fileName), root))
    return nullptr;
  const auto* dict = root.asDictionary();
  return dict ? newDictionaryFromPlist(*dict) : nullptr;
}

// A null dictionary is written as an empty dictionary rather than failing; the result is whatever
// writeFile reports.
bool CCFileUtilsIOS::writeToFile(CCDictionary* dictionary, const std::string& fullPath) {
  host::PlistValue root = dictionary ? plistFromDictionary(dictionary)
                                     : host::PlistValue(host::PlistValue::Dictionary{});
  return host::PropertyList::writeFile(fullPath, root);
}

CCArray* CCFileUtilsIOS::createCCArrayWithContentsOfFile(const std::string& fileName) {
  host::PlistValue root;
  // The read result is ignored: an unreadable file or a root that is not an array both give a new
  // empty array, so this never returns null.
  host::PropertyList::readFile(sharedFileUtils()->fullPathForFilename(fileName), root);
  const auto* array = root.asArray();
  return newArrayFromPlist(array ? *array : host::PlistValue::Array{});
}

}  // namespace canvas
