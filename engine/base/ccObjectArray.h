// The plain record under CCArray: a growable block of retained CCObject pointers. The scheduler
// and the action manager also use it directly. Capacity only grows (by doubling).
#pragma once

#include <cstdint>

namespace canvas {

class CCObject;

// The not-found index of every array search.
constexpr unsigned int kInvalidIndex = 0xFFFFFFFFu;

struct ccObjectArray {
  unsigned int count;
  unsigned int capacity;  // at least 1
  CCObject** items;       // items[0 .. count-1] are each retained once by the array
};

// A new record of the given capacity (0 taken as 1); null when memory runs out.
ccObjectArray* ccObjectArrayNew(unsigned int capacity);
// Releases every object (last first), frees the record and nulls the reference. Null does nothing.
void ccObjectArrayFree(ccObjectArray*& arr);
void ccObjectArrayFree(ccObjectArray** arr);
// Releases the objects from the last to the first; keeps the capacity.
void ccObjectArrayRemoveAll(ccObjectArray* arr);
// Doubles the capacity; false (array unchanged, line logged) when memory runs out.
bool ccObjectArrayDoubleCapacity(ccObjectArray* arr);
// Doubles until there is room for extra more objects; false when memory runs out.
bool ccObjectArrayEnsureExtraCapacity(ccObjectArray* arr, unsigned int extra);
// First index holding exactly this pointer, or kInvalidIndex.
unsigned int ccObjectArrayIndexOf(const ccObjectArray* arr, const CCObject* object);
bool ccObjectArrayContains(const ccObjectArray* arr, const CCObject* object);
// Retains and stores at the end; the caller guarantees room.
void ccObjectArrayAppend(ccObjectArray* arr, CCObject* object);
void ccObjectArrayAppendWithResize(ccObjectArray* arr, CCObject* object);
// Appends every object of other in order (each retained); the caller guarantees room.
void ccObjectArrayAppendArray(ccObjectArray* arr, const ccObjectArray* other);
void ccObjectArrayAppendArrayWithResize(ccObjectArray* arr, const ccObjectArray* other);
// Inserts (retained) before the entry at index; index == count appends.
void ccObjectArrayInsertAt(ccObjectArray* arr, CCObject* object, unsigned int index);
// Removes the entry at index, releasing it when releaseObject is set.
void ccObjectArrayRemoveAt(ccObjectArray* arr, unsigned int index, bool releaseObject = true);
// Removes the first entry holding exactly this pointer, if any.
void ccObjectArrayRemove(ccObjectArray* arr, CCObject* object, bool releaseObject = true);
// Removes (and releases) each object of other, in other's order.
void ccObjectArrayRemoveArray(ccObjectArray* arr, const ccObjectArray* other);

}  // namespace canvas
