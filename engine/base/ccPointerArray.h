// A growable array of plain pointers that never touches reference counts (the dispatchers'
// pending additions and removals). After every append there is room for one more.
#pragma once

namespace canvas {

struct ccPointerArray {
  unsigned int count;
  unsigned int capacity;  // at least 1
  void** items;
};

// A new record of the given capacity (0 taken as 1); null when memory runs out.
ccPointerArray* ccPointerArrayNew(unsigned int capacity);
// Frees the items and the record; null does nothing.
void ccPointerArrayFree(ccPointerArray* arr);
void ccPointerArrayRemoveAll(ccPointerArray* arr);
bool ccPointerArrayContains(const ccPointerArray* arr, const void* pointer);
// Appends, then doubles the capacity when it is full; false (nothing stored) when memory runs out.
bool ccPointerArrayAppendWithResize(ccPointerArray* arr, void* pointer);
// Removes the first equal entry, keeping the order of the others; absent pointers change nothing.
void ccPointerArrayRemove(ccPointerArray* arr, const void* pointer);

}  // namespace canvas
