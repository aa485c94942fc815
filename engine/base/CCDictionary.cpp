// Text- or integer-keyed object map on a uthash table.
#include "engine/base/CCDictionary.h"
#include "engine/platform/CCFileUtils.h"

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"

namespace canvas {

CCDictionary::CCDictionary() : elements_(nullptr), keyKind_(kKeyKindNone) {}

// Clearing releases each stored value, so values held nowhere else are destroyed with the
// dictionary.
CCDictionary::~CCDictionary() { removeAllObjects(); }

CCDictionary* CCDictionary::create() {
  auto* dict = new CCDictionary();
  dict->autorelease();
  return dict;
}

// HASH_COUNT reads the count the table keeps, so counting costs constant time.
unsigned int CCDictionary::count() const { return HASH_COUNT(elements_); }

CCDictElement* CCDictionary::findString(const std::string& key) const {
  CCDictElement* found = nullptr;
  // A lookup with the other key kind finds nothing instead of hashing bytes of a different
  // meaning.
  if (keyKind_ == kKeyKindString) {
    HASH_FIND(hh, elements_, key.data(), static_cast<unsigned>(key.size()), found);
  }
  return found;
}

CCDictElement* CCDictionary::findInteger(intptr_t key) const {
  CCDictElement* found = nullptr;
  if (keyKind_ == kKeyKindInteger) {
    // The key is hashed as sizeof(intptr_t) raw bytes, the same width insertInteger stores, so
    // equal integers match.
    HASH_FIND(hh, elements_, &key, sizeof(key), found);
  }
  return found;
}

CCObject* CCDictionary::objectForKey(const std::string& key) const {
  CCDictElement* e = findString(key);
  return e != nullptr ? e->object : nullptr;
}

CCObject* CCDictionary::objectForKey(intptr_t key) const {
  CCDictElement* e = findInteger(key);
  return e != nullptr ? e->object : nullptr;
}

CCString* CCDictionary::valueForKey(const std::string& key) const {
  auto* s = dynamic_cast<CCString*>(objectForKey(key));
  // A missing key or a non-string value yields a new autoreleased empty CCString rather than null.
  return s != nullptr ? s : CCString::create("");
}

bool CCDictionary::acceptKeyKind(KeyKind kind, const char* operation) {
  // The first accepted insert fixes the dictionary's key kind; removing every entry does not reset
  // it.
  if (keyKind_ == kKeyKindNone) keyKind_ = kind;
  if (keyKind_ == kind) return true;
  CCLog("CCDictionary::%s: key of the other kind refused", operation);
  return false;
}

void CCDictionary::insertString(CCObject* object, const std::string& key) {
  auto* e = new CCDictElement();
  object->retain();
  e->object = object;
  // The element owns the whole key; the table hashes and compares exactly those bytes.
  e->stringKey = key;
  // HASH_ADD_KEYPTR keeps a pointer into stringKey, so the key must not change while the element
  // is in the table.
  HASH_ADD_KEYPTR(hh, elements_, e->stringKey.data(), static_cast<unsigned>(e->stringKey.size()), e);
}

void CCDictionary::insertInteger(CCObject* object, intptr_t key) {
  auto* e = new CCDictElement();
  object->retain();
  e->object = object;
  e->intKey = key;
  // The intKey field itself is the table key.
  HASH_ADD(hh, elements_, intKey, sizeof(e->intKey), e);
}

void CCDictionary::setObject(CCObject* object, const std::string& key) {
  if (object == nullptr || key.empty()) {
    CCLog("CCDictionary::setObject: a null object or an empty key refused");
    return;
  }
  // A dictionary already holding integer keys logs and refuses a string key here.
  if (!acceptKeyKind(kKeyKindString, "setObject")) return;
  CCDictElement* e = findString(key);
  // Setting the object already stored under the key changes nothing.
  if (e == nullptr) {
    insertString(object, key);
  } else if (e->object != object) {
    // The old object outlives the call, in case the new one depends on it.
    CCObject* old = e->object;
    old->retain();
    removeElement(e);
    // Because uthash appends new entries, replacing a value moves its key to the end of the
    // iteration order.
    insertString(object, key);
    old->release();
  }
}

void CCDictionary::setObject(CCObject* object, intptr_t key) {
  if (object == nullptr) {
    CCLog("CCDictionary::setObject: a null object refused");
    return;
  }
  if (!acceptKeyKind(kKeyKindInteger, "setObject")) return;
  CCDictElement* e = findInteger(key);
  if (e == nullptr) {
    insertInteger(object, key);
  } else if (e->object != object) {
    CCObject* old = e->object;
    // The retain keeps the old value alive while removeElement releases the dictionary's
    // reference; the final release then drops it.
    old->retain();
    removeElement(e);
    insertInteger(object, key);
    old->release();
  }
}

void CCDictionary::removeObjectForKey(const std::string& key) { removeElement(findString(key)); }

void CCDictionary::removeObjectForKey(intptr_t key) { removeElement(findInteger(key)); }

void CCDictionary::removeElement(CCDictElement* element) {
  // Removing a key that is absent does nothing, since the lookup gives null.
  if (element == nullptr) return;
  HASH_DEL(elements_, element);
  CCObject* object = element->object;
  // The element is freed before its object is released, so whatever the release destroys no longer
  // finds the entry in the table.
  delete element;
  object->release();
}

void CCDictionary::removeAllObjects() {
  CCDictElement* e;
  CCDictElement* tmp;
  // HASH_ITER holds the next element in tmp, which lets the loop delete the current one.
  HASH_ITER(hh, elements_, e, tmp) { removeElement(e); }
}

CCObject* CCDictionary::copyWithTarget(CCCopyTarget* /*target*/) {
  auto* result = new CCDictionary();
  // Entries are copied in insertion order, and the copy takes its key kind from the first value
  // stored; when none is copied, it keeps no kind.
  for (CCDictElement* e : *this) {
    CCObject* value = e->object->copy();
    if (value == nullptr) {
      // A value that cannot be copied is left out rather than stored as a hole.
      CCLog("CCDictionary::copy: the value of an entry cannot be copied; left out");
      continue;
    }
    if (keyKind_ == kKeyKindString) {
      result->setObject(value, e->stringKey);
    } else {
      result->setObject(value, e->intKey);
    }
    // setObject has retained the value, so dropping the reference that copy() returned leaves the
    // new dictionary as its holder.
    value->release();
  }
  return result;
}

void CCDictionary::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace canvas

// Reading from files goes through the file utilities, which resolve the name and parse the list.
namespace canvas {

CCDictionary* CCDictionary::newWithContentsOfFile(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  // The file utilities find and parse the file; a null name returns null before they are called.
  return CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(fileName);
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* fileName) {
  CCDictionary* dict = newWithContentsOfFile(fileName);
  // Only this variant autoreleases, so a dictionary from newWithContentsOfFile stays owned by its
  // caller.
  if (dict) dict->autorelease();
  return dict;
}

}  // namespace canvas
