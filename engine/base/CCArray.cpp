// Object array over ccObjectArray.
#include "engine/base/CCArray.h"

#include <cstdarg>

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCLog.h"

namespace canvas {

// Capacity 1 matches create; init and initWithCapacity free this block and allocate a new one.
CCArray::CCArray() : data(ccObjectArrayNew(1)) {}

CCArray::~CCArray() { ccObjectArrayFree(data); }

CCArray* CCArray::create() {
  auto* array = new CCArray();
  // When init cannot allocate, the object is deleted outright, since it was never autoreleased.
  if (!array->init()) {
    delete array;
    return nullptr;
  }
  array->autorelease();
  return array;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
  auto* array = new CCArray();
  if (!array->initWithCapacity(capacity)) {
    delete array;
    return nullptr;
  }
  array->autorelease();
  return array;
}

CCArray* CCArray::createWithObjects(CCObject* object, ...) {
  if (object == nullptr) return nullptr;
  CCArray* array = create();
  if (array == nullptr) return nullptr;
  va_list args;
  va_start(args, object);
  // Objects are appended until the first null argument, so the list must end with a null sentinel.
  for (CCObject* o = object; o != nullptr; o = va_arg(args, CCObject*)) array->addObject(o);
  va_end(args);
  return array;
}

bool CCArray::init() { return initWithCapacity(1); }

bool CCArray::initWithCapacity(unsigned int capacity) {
  ccObjectArrayFree(data);
  data = ccObjectArrayNew(capacity);
  return data != nullptr;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
  // Reading past the end logs and gives null instead of touching memory beyond count.
  if (index >= data->count) {
    CCLog("CCArray::objectAtIndex: index %u beyond count %u", index, data->count);
    return nullptr;
  }
  return data->items[index];
}

CCObject* CCArray::lastObject() const {
  return data->count > 0 ? data->items[data->count - 1] : nullptr;
}

unsigned int CCArray::indexOfObject(const CCObject* object) const {
  return ccObjectArrayIndexOf(data, object);
}

bool CCArray::containsObject(const CCObject* object) const {
  return ccObjectArrayContains(data, object);
}

void CCArray::addObject(CCObject* object) {
  if (object == nullptr) {
    CCLog("CCArray::addObject: null object refused");
    return;
  }
  ccObjectArrayAppendWithResize(data, object);
}

void CCArray::addObjectsFromArray(CCArray* other) {
  if (other == nullptr) return;
  ccObjectArrayAppendArrayWithResize(data, other->data);
}

void CCArray::insertObjectAtIndex(CCObject* object, unsigned int index) {
  if (object == nullptr) {
    CCLog("CCArray::insertObjectAtIndex: null object refused");
    return;
  }
  ccObjectArrayInsertAt(data, object, index);
}

// An empty array only logs; nothing is removed or released.
void CCArray::removeLastObject(bool releaseObject) {
  if (data->count == 0) {
    CCLog("CCArray::removeLastObject: the array is empty");
    return;
  }
  ccObjectArrayRemoveAt(data, data->count - 1, releaseObject);
}

void CCArray::removeObject(CCObject* object, bool releaseObject) {
  ccObjectArrayRemove(data, object, releaseObject);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObject) {
  ccObjectArrayRemoveAt(data, index, releaseObject);
}

void CCArray::removeObjectsInArray(CCArray* other) {
  if (other == nullptr) return;
  ccObjectArrayRemoveArray(data, other->data);
}

void CCArray::removeAllObjects() { ccObjectArrayRemoveAll(data); }

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object) {
  if (object == nullptr || index >= data->count) {
    CCLog("CCArray::replaceObjectAtIndex: no object or index %u beyond count %u", index, data->count);
    return;
  }
  // Example: replacing index 1 of [A, B, C] with X first inserts to give [A, X, B, C], then
  // removes index 2 (B), giving [A, X, C].
  ccObjectArrayInsertAt(data, object, index);
  ccObjectArrayRemoveAt(data, index + 1, true);
}

CCObject* CCArray::copyWithTarget(CCCopyTarget* /*target*/) {
  auto* result = new CCArray();
  // Capacity is the source's count, or 1 for an empty source, so the copy's element block is never
  // empty.
  result->initWithCapacity(data->count > 0 ? data->count : 1);
  // The walk also ends at the first null slot.
  for (unsigned int i = 0; i < data->count && data->items[i] != nullptr; ++i) {
    CCObject* element = data->items[i]->copy();
    if (element == nullptr) {
      // An element that cannot be copied is left out rather than stored as a hole.
      CCLog("CCArray::copy: element %u cannot be copied; left out", i);
      continue;
    }
    // copy() returns a reference the caller owns; addObject retains again, so releasing here
    // leaves the new array as the element's sole holder.
    result->addObject(element);
    element->release();
  }
  return result;
}

// Calls the CCArray overload, so a visitor sees the exact type.
void CCArray::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace canvas
