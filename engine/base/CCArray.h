// The engine's object array: children lists, menus, the scene stack and autorelease pools.
// Retains what it holds and releases it on removal; removal from the end releases the last
// object first. Capacity starts at the requested value (at least 1) and only doubles.
#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/ccObjectArray.h"

namespace canvas {

class CCArray : public CCObject {
 public:
  CCArray();
  ~CCArray() override;

  // Empty array of capacity 1, autoreleased.
  static CCArray* create();
  static CCArray* createWithCapacity(unsigned int capacity);
  // A null-terminated list of objects; a null first object gives null.
  static CCArray* createWithObjects(CCObject* object, ...) __attribute__((sentinel));

  // Drops the current contents (releasing them) and starts again with capacity 1 (or n).
  bool init();
  bool initWithCapacity(unsigned int capacity);

  unsigned int count() const { return data->count; }
  // The object at index; null (and a log line) when index is not below count.
  CCObject* objectAtIndex(unsigned int index) const;
  // Null when empty.
  CCObject* lastObject() const;
  // First index holding exactly this object, or kInvalidIndex.
  unsigned int indexOfObject(const CCObject* object) const;
  // Identity test, not isEqual.
  bool containsObject(const CCObject* object) const;

  // Appends (retained). A null object is refused with a log line.
  void addObject(CCObject* object);
  void addObjectsFromArray(CCArray* other);
  // Inserts before the entry at index; index == count appends.
  void insertObjectAtIndex(CCObject* object, unsigned int index);
  void removeLastObject(bool releaseObject = true);
  // Removes the first entry holding exactly this object, if any.
  void removeObject(CCObject* object, bool releaseObject = true);
  void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
  // Removes (and releases) each object of other.
  void removeObjectsInArray(CCArray* other);
  // Releases every object, last first; the capacity is kept.
  void removeAllObjects();
  // The new object is retained before the old one is released, so replacing an object with
  // itself keeps it alive.
  void replaceObjectAtIndex(unsigned int index, CCObject* object);

  // Deep copy: every element is copied; owned by the caller.
  CCObject* copyWithTarget(CCCopyTarget* target) override;
  void acceptVisitor(CCDataVisitor& visitor) override;

  // Range-for over the stored pointers; the array must not change while it is walked.
  CCObject** begin() const { return data->items; }
  CCObject** end() const { return data->items + data->count; }

  ccObjectArray* data;  // owned
};

}  // namespace canvas
