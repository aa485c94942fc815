// A map of retained objects keyed by text or by integer. The first setObject fixes the key kind
// for good; entries iterate in insertion order (replacing a key's object moves it to the end).
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCDictElement.h"
#include "engine/base/CCObject.h"

namespace canvas {

class CCString;

class CCDictionary : public CCObject {
 public:
  enum KeyKind : int32_t { kKeyKindNone = 0, kKeyKindString = 1, kKeyKindInteger = 2 };

  // Walks the entries in insertion order; the dictionary must not change meanwhile.
  class Iterator {
   public:
    explicit Iterator(CCDictElement* e) : e_(e) {}
    CCDictElement* operator*() const { return e_; }
    Iterator& operator++() {
      e_ = e_->next();
      return *this;
    }
    bool operator!=(const Iterator& o) const { return e_ != o.e_; }

   private:
    CCDictElement* e_;
  };

  CCDictionary();
  ~CCDictionary() override;

  // Autoreleased.
  static CCDictionary* create();
  // The dictionary of a property-list file, read by the file utilities; owned by the caller.
  // Null when the file cannot be read.
  static CCDictionary* newWithContentsOfFile(const char* fileName);
  // The same, autoreleased.
  static CCDictionary* createWithContentsOfFile(const char* fileName);

  unsigned int count() const;
  KeyKind getKeyKind() const { return keyKind_; }

  // The object, or null when absent or when the key is of the other kind.
  CCObject* objectForKey(const std::string& key) const;
  CCObject* objectForKey(intptr_t key) const;
  // The object when it is a CCString; otherwise a new autoreleased empty CCString.
  CCString* valueForKey(const std::string& key) const;

  // Stores the object (retained) under the key; a key already holding another object moves to
  // the end of the iteration order. A null object, an empty key or a key of the other kind is
  // refused with a log line.
  void setObject(CCObject* object, const std::string& key);
  void setObject(CCObject* object, intptr_t key);

  void removeObjectForKey(const std::string& key);
  void removeObjectForKey(intptr_t key);
  // Unlinks the entry, releases its object and frees it; null does nothing.
  void removeElement(CCDictElement* element);
  void removeAllObjects();

  // Deep copy: every value is copied under the same key; owned by the caller.
  CCObject* copyWithTarget(CCCopyTarget* target) override;
  void acceptVisitor(CCDataVisitor& visitor) override;

  // The first entry in insertion order, or null.
  CCDictElement* firstElement() const { return elements_; }
  Iterator begin() const { return Iterator(elements_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  CCDictElement* findString(const std::string& key) const;
  CCDictElement* findInteger(intptr_t key) const;
  // Creates the entry for a key known to be absent; it becomes the last in iteration order.
  void insertString(CCObject* object, const std::string& key);
  void insertInteger(CCObject* object, intptr_t key);
  bool acceptKeyKind(KeyKind kind, const char* operation);

  CCDictElement* elements_;  // uthash table head, null when empty
  KeyKind keyKind_;
};

}  // namespace canvas
