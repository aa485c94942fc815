// The type-name hash behind TypeInfo.
#include "audio/TypeInfo.h"

#include <cctype>

namespace Chime {

uint32_t cdTypeNameHash(const char* name) {
  uint32_t h = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); p && *p; ++p)
    h = (h * 16777619u) ^ (static_cast<uint32_t>(std::toupper(*p)) & 0xFFu);
  return h;
}

}  // namespace Chime
