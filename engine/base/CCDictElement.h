// One entry of a CCDictionary: its key (text or integer, by the dictionary's key kind), the
// retained value and the hash-table link that also keeps insertion order.
#pragma once

#include <cstdint>
#include <string>

#include <uthash.h>

namespace canvas {

class CCObject;

class CCDictElement {
 public:
  CCObject* getObject() const { return object; }
  // The key text of a string-keyed entry; empty for integer keys.
  const char* getStringKey() const { return stringKey.c_str(); }
  // The next entry in insertion order, or null.
  CCDictElement* next() const { return static_cast<CCDictElement*>(hh.next); }

  std::string stringKey;  // the whole key, whatever its length
  intptr_t intKey = 0;    // 0 for string-keyed entries
  CCObject* object = nullptr;  // retained by the dictionary
  UT_hash_handle hh;
};

}  // namespace canvas
