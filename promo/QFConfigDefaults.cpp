// The configuration defaults reader. The property list is read with its value kinds kept, so a
// number or a dictionary under a key is told apart from a string and answers the default.
#include "promo/QFConfigDefaults.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "host/foundation/PropertyList.h"
#include "promo/QFSingleton.h"

using namespace canvas;

namespace {

const char kConfigurationFile[] = "configuration.plist";

QFConfigDefaults* sharedDefaults = nullptr;  // retained until the end of a run (QFSingleton.h)

// A new object (owned by the caller) for a property-list value; null for dates and data.
CCObject* newObjectFor(const host::PlistValue& value) {
  if (const auto* text = value.asString()) return new CCString(*text);
  if (const auto* dict = value.asDictionary()) {
    auto* out = new CCDictionary();
    for (const auto& [key, item] : *dict) {
      if (CCObject* object = newObjectFor(item)) {
        out->setObject(object, key);
        object->release();
      }
    }
    return out;
  }
  if (const auto* array = value.asArray()) {
    auto* out = new CCArray();
    out->init();
    for (const host::PlistValue& item : *array) {
      if (CCObject* object = newObjectFor(item)) {
        out->addObject(object);
        object->release();
      }
    }
    return out;
  }
  switch (value.type()) {
    case host::PlistValue::Type::Bool:
      return new CCBool(value.boolValue());
    case host::PlistValue::Type::Integer:
      return new CCInteger(static_cast<int>(value.integerValue()));
    case host::PlistValue::Type::Real:
      return new CCDouble(value.realValue());
    default:
      return nullptr;
  }
}

}  // namespace

QFConfigDefaults* QFConfigDefaults::sharedInstance() { return qf::sharedInstanceOf(sharedDefaults); }

QFConfigDefaults::QFConfigDefaults() : dictionary(nullptr) {}

QFConfigDefaults::~QFConfigDefaults() {
  if (dictionary) dictionary->release();
}

bool QFConfigDefaults::init() {
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string path = files->fullPathForFilename(kConfigurationFile);
  host::PlistValue root;
  if (!files->isAbsolutePath(path) || !host::PropertyList::readFile(path, root) || !root.asDictionary()) {
    CCLog("QFConfigDefaults: cannot read %s", kConfigurationFile);
    return false;
  }
  CCObject* object = newObjectFor(root);
  if (dictionary) dictionary->release();
  dictionary = static_cast<CCDictionary*>(object);
  return true;
}

std::string QFConfigDefaults::getString(const std::string& key) { return getString(key, ""); }

std::string QFConfigDefaults::getString(const std::string& key, const std::string& defaultValue) {
  if (!dictionary) return defaultValue;
  auto* text = dynamic_cast<CCString*>(dictionary->objectForKey(key));
  return text ? text->text() : defaultValue;
}
