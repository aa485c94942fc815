// An ordered set of objects (ordered by address), e.g. the touches of one event. Each member is
// retained once while it is in the set.
#pragma once

#include <set>

#include "engine/base/CCObject.h"

namespace canvas {

using CCSetIterator = std::set<CCObject*>::iterator;
using CCSetConstIterator = std::set<CCObject*>::const_iterator;

class CCSet : public CCObject {
 public:
  CCSet();
  // Same members, each retained once more.
  CCSet(const CCSet& other);
  CCSet& operator=(const CCSet&) = delete;
  ~CCSet() override;

  // A new set with the same members, owned by the caller.
  CCSet* copy();
  CCSet* mutableCopy();

  unsigned int count() const { return static_cast<unsigned int>(members_.size()); }
  // Null or an existing member changes nothing; otherwise the object is retained and inserted.
  void addObject(CCObject* object);
  // Erases and releases a member; anything else changes nothing.
  void removeObject(CCObject* object);
  bool containsObject(CCObject* object) const;
  // The member with the lowest address, or null when empty.
  CCObject* anyObject() const;

  CCSetIterator begin() { return members_.begin(); }
  CCSetIterator end() { return members_.end(); }
  CCSetConstIterator begin() const { return members_.begin(); }
  CCSetConstIterator end() const { return members_.end(); }

  void acceptVisitor(CCDataVisitor& visitor) override;

 private:
  std::set<CCObject*> members_;
};

}  // namespace canvas
