// Type-name hash behind TypeInfo.
#include "engine/base/TypeInfo.h"

namespace canvas {

int64_t TypeInfo::hashTypeName(const char* name) {
  uint32_t h = 0;
  if (!name) return 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != 0; ++c) {
    h *= 16777619u;
    // ASCII upper-casing, independent of the locale.
    const unsigned char upper = (*c >= 'a' && *c <= 'z') ? static_cast<unsigned char>(*c - 32) : *c;
    h ^= upper;
  }
  return static_cast<int64_t>(h);
}

}  // namespace canvas
