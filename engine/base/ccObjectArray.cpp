// Object-array record operations.
#include "engine/base/ccObjectArray.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/CCLog.h"
#include "engine/base/CCObject.h"

namespace canvas {

ccObjectArray* ccObjectArrayNew(unsigned int capacity) {
  // Raising a zero capacity to 1 matters because doubling 0 would stay 0 and
  // ccObjectArrayEnsureExtraCapacity would loop forever.
  if (capacity == 0) capacity = 1;
  auto* arr = static_cast<ccObjectArray*>(std::malloc(sizeof(ccObjectArray)));
  if (arr == nullptr) return nullptr;
  arr->count = 0;
  arr->capacity = capacity;
  // calloc zero-fills every slot, so unused slots hold null.
  arr->items = static_cast<CCObject**>(std::calloc(capacity, sizeof(CCObject*)));
  if (arr->items == nullptr) {
    std::free(arr);
    CCLog("ccObjectArrayNew: out of memory for %u items", capacity);
    return nullptr;
  }
  return arr;
}

void ccObjectArrayFree(ccObjectArray*& arr) {
  if (arr == nullptr) return;
  // Releases the contained objects before the slot block is freed, because each destructor may
  // still read the array.
  ccObjectArrayRemoveAll(arr);
  std::free(arr->items);
  std::free(arr);
  arr = nullptr;
}

void ccObjectArrayFree(ccObjectArray** arr) {
  // A null pointer-to-pointer does nothing; otherwise *arr is freed and set to null by the
  // reference overload.
  if (arr != nullptr) ccObjectArrayFree(*arr);
}

void ccObjectArrayRemoveAll(ccObjectArray* arr) {
  // Read items afresh on every step: a release may destroy an object whose destructor touches
  // this same array (an autorelease pool being drained).
  while (arr->count > 0) {
    // count drops before the release, so the array already excludes the object while its
    // destructor runs.
    --arr->count;
    CCObject* object = arr->items[arr->count];
    if (object != nullptr) object->release();
  }
}

bool ccObjectArrayDoubleCapacity(ccObjectArray* arr) {
  // Doubling anything above 0x7FFFFFFF would overflow 32 bits; for example, 0x80000000 * 2 wraps
  // to 0.
  if (arr->capacity > 0x7FFFFFFFu) {
    CCLog("ccObjectArrayDoubleCapacity: capacity %u cannot double", arr->capacity);
    return false;
  }
  const unsigned int capacity = arr->capacity * 2;
  // The byte size is computed in size_t so it cannot overflow at 32 bits. On failure realloc
  // leaves the old block in place, so items stays valid.
  void* items = std::realloc(arr->items, sizeof(CCObject*) * static_cast<size_t>(capacity));
  if (items == nullptr) {
    CCLog("ccObjectArrayDoubleCapacity: out of memory for %u items", capacity);
    return false;
  }
  arr->items = static_cast<CCObject**>(items);
  arr->capacity = capacity;
  return true;
}

bool ccObjectArrayEnsureExtraCapacity(ccObjectArray* arr, unsigned int extra) {
  // Example: capacity 4, count 3 and extra 5 need 8 slots. The loop doubles once to 8, then stops
  // because 8 is not less than 8.
  while (arr->capacity < arr->count + extra) {
    if (!ccObjectArrayDoubleCapacity(arr)) return false;
  }
  return true;
}

unsigned int ccObjectArrayIndexOf(const ccObjectArray* arr, const CCObject* object) {
  for (unsigned int i = 0; i < arr->count; ++i) {
    // Compares pointer identity, not isEqual, so an equal but distinct object is not found.
    if (arr->items[i] == object) return i;
  }
  return kInvalidIndex;
}

bool ccObjectArrayContains(const ccObjectArray* arr, const CCObject* object) {
  return ccObjectArrayIndexOf(arr, object) != kInvalidIndex;
}

void ccObjectArrayAppend(ccObjectArray* arr, CCObject* object) {
  // Each stored pointer adds one retain, which ccObjectArrayRemoveAt or ccObjectArrayRemoveAll
  // later balances.
  object->retain();
  arr->items[arr->count] = object;
  arr->count++;
}

void ccObjectArrayAppendWithResize(ccObjectArray* arr, CCObject* object) {
  // When growth fails, the object is neither retained nor stored; only the log line shows it.
  if (!ccObjectArrayEnsureExtraCapacity(arr, 1)) return;
  ccObjectArrayAppend(arr, object);
}

void ccObjectArrayAppendArray(ccObjectArray* arr, const ccObjectArray* other) {
  // Count read once: appending an array to itself copies its original entries once.
  const unsigned int n = other->count;
  for (unsigned int i = 0; i < n; ++i) ccObjectArrayAppend(arr, other->items[i]);
}

void ccObjectArrayAppendArrayWithResize(ccObjectArray* arr, const ccObjectArray* other) {
  // Room for all of other is reserved first, so the unchecked appends that follow stay in bounds,
  // including when arr and other are the same array.
  if (!ccObjectArrayEnsureExtraCapacity(arr, other->count)) return;
  ccObjectArrayAppendArray(arr, other);
}

void ccObjectArrayInsertAt(ccObjectArray* arr, CCObject* object, unsigned int index) {
  // index equal to count is accepted and appends at the end.
  if (index > arr->count) {
    CCLog("ccObjectArrayInsertAt: index %u beyond count %u", index, arr->count);
    return;
  }
  if (!ccObjectArrayEnsureExtraCapacity(arr, 1)) return;
  const unsigned int tail = arr->count - index;
  // memmove is needed because the source and destination overlap. The entries from index onwards
  // move up one slot; for example, count 3 with index 1 moves 2 entries.
  if (tail > 0) std::memmove(&arr->items[index + 1], &arr->items[index], sizeof(CCObject*) * tail);
  object->retain();
  arr->items[index] = object;
  arr->count++;
}

void ccObjectArrayRemoveAt(ccObjectArray* arr, unsigned int index, bool releaseObject) {
  if (index >= arr->count) {
    CCLog("ccObjectArrayRemoveAt: index %u beyond count %u", index, arr->count);
    return;
  }
  CCObject* object = arr->items[index];
  // Close the gap before releasing, so a destructor that looks at this array sees it consistent.
  arr->count--;
  // Example: removing index 1 from count 5 leaves count 4 and a tail of 3, so entries 2..4 move
  // down to 1..3.
  const unsigned int tail = arr->count - index;
  if (tail > 0) std::memmove(&arr->items[index], &arr->items[index + 1], sizeof(CCObject*) * tail);
  // With releaseObject false, the array's reference passes to the caller instead of being dropped.
  if (releaseObject && object != nullptr) object->release();
}

void ccObjectArrayRemove(ccObjectArray* arr, CCObject* object, bool releaseObject) {
  const unsigned int index = ccObjectArrayIndexOf(arr, object);
  if (index != kInvalidIndex) ccObjectArrayRemoveAt(arr, index, releaseObject);
}

void ccObjectArrayRemoveArray(ccObjectArray* arr, const ccObjectArray* other) {
  // Removes by identity, releasing each object once; an object of other that is absent from arr is
  // skipped.
  for (unsigned int i = 0; i < other->count; ++i) ccObjectArrayRemove(arr, other->items[i], true);
}

}  // namespace canvas
