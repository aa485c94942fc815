// A class id for the audio facade: a hash of the class's run-time type name.
#pragma once

#include <cstdint>

namespace Chime {

class TypeInfo {
 public:
  virtual uint32_t getClassTypeInfo() = 0;

 protected:
  ~TypeInfo() = default;  // never deleted through this interface
};

// h = (h * 16777619) ^ toupper(c) over the bytes of name, with 32-bit wrap-around: the engine's
// type-name hash (canvas::TypeInfo::hashTypeName). 0 for a null name.
uint32_t cdTypeNameHash(const char* name);

}  // namespace Chime
