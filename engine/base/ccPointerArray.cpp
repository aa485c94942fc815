// Pointer-array record operations.
#include "engine/base/ccPointerArray.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/CCLog.h"

namespace canvas {

ccPointerArray* ccPointerArrayNew(unsigned int capacity) {
  // A capacity of at least 1 keeps count < capacity true from the start and lets doubling grow.
  if (capacity == 0) capacity = 1;
  auto* arr = static_cast<ccPointerArray*>(std::malloc(sizeof(ccPointerArray)));
  if (arr == nullptr) return nullptr;
  arr->count = 0;
  arr->capacity = capacity;
  // malloc leaves the slots uninitialised; only slots below count are ever read.
  arr->items = static_cast<void**>(std::malloc(sizeof(void*) * static_cast<size_t>(capacity)));
  if (arr->items == nullptr) {
    std::free(arr);
    CCLog("ccPointerArrayNew: out of memory for %u items", capacity);
    return nullptr;
  }
  return arr;
}

void ccPointerArrayFree(ccPointerArray* arr) {
  if (arr == nullptr) return;
  std::free(arr->items);
  std::free(arr);
}

// Keeps the capacity and the memory; no pointer is freed, because the array owns none of them.
void ccPointerArrayRemoveAll(ccPointerArray* arr) { arr->count = 0; }

bool ccPointerArrayContains(const ccPointerArray* arr, const void* pointer) {
  for (unsigned int i = 0; i < arr->count; ++i) {
    if (arr->items[i] == pointer) return true;
  }
  return false;
}

bool ccPointerArrayAppendWithResize(ccPointerArray* arr, void* pointer) {
  // The invariant count < capacity means there is always room here.
  arr->items[arr->count] = pointer;
  arr->count++;
  // Grows as soon as the array is full, so the next append has a free slot again. Example: with
  // capacity 2, the append that makes count 2 doubles capacity to 4.
  if (arr->count >= arr->capacity) {
    const unsigned int capacity = arr->capacity * 2;
    void* items = std::realloc(arr->items, sizeof(void*) * static_cast<size_t>(capacity));
    if (items == nullptr) {
      // Undoing the count drops the pointer just written and leaves count at capacity - 1, so the
      // invariant still holds.
      arr->count--;
      CCLog("ccPointerArrayAppendWithResize: out of memory for %u items", capacity);
      return false;
    }
    arr->items = static_cast<void**>(items);
    arr->capacity = capacity;
  }
  return true;
}

void ccPointerArrayRemove(ccPointerArray* arr, const void* pointer) {
  for (unsigned int i = 0; i < arr->count; ++i) {
    if (arr->items[i] == pointer) {
      // tail counts the entries after i; for example, count 4 with i 1 moves 2 entries down one
      // slot.
      const unsigned int tail = arr->count - i - 1;
      if (tail > 0) std::memmove(&arr->items[i], &arr->items[i + 1], sizeof(void*) * tail);
      arr->count--;
      return;
    }
  }
}

}  // namespace canvas
