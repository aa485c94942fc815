// Allocation hooks and string helpers of the skeletal-animation runtime.
#include "extensions/rig/RigExtension.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Every record and string is taken and returned through these hooks, so memory taken through one
// pair must be released through the same pair.
void* (*rigMallocHook)(size_t size) = std::malloc;
void (*rigFreeHook)(void* pointer) = std::free;

void* rigMalloc(size_t size) { return rigMallocHook(size); }

void* rigCalloc(size_t count, size_t size) {
  // Refuses a count whose product with size would wrap past SIZE_MAX, instead of returning a block
  // that is too small.
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  size_t total = count * size;
  // A zero-byte request still asks for one byte, so an empty array gets a non-null block that can
  // be passed to rigFree.
  void* memory = rigMallocHook(total == 0 ? 1 : total);
  if (memory) std::memset(memory, 0, total);
  return memory;
}

void rigFree(void* pointer) {
  if (pointer) rigFreeHook(pointer);
}

char* rigCopyString(const char* text) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  char* copy = static_cast<char*>(rigMalloc(length + 1));
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

void rigReplaceString(const char** target, const char* text) {
  // Copying before freeing keeps this correct when text points at the current *target string
  // itself.
  char* copy = rigCopyString(text);
  rigFree(const_cast<char*>(*target));
  *target = copy;
}
