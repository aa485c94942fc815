// The type-name hash behind TypeInfo: the engine's, one hash for the whole program.
#include "audio/TypeInfo.h"

#include "engine/base/TypeInfo.h"

namespace Chime {

uint32_t cdTypeNameHash(const char* name) {
  return static_cast<uint32_t>(canvas::TypeInfo::hashTypeName(name));
}

}  // namespace Chime
