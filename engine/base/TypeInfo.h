// A class identity that survives without RTTI comparisons: a hash of the class's type name,
// computed once per class. Implemented as a second base next to CCObject.
#pragma once

#include <cstdint>
#include <typeinfo>

namespace canvas {

class TypeInfo {
 public:
  virtual ~TypeInfo() = default;

  virtual int64_t getClassTypeInfo() = 0;

  // FNV-style hash of a type name with upper-cased bytes (0 for a null name); never negative.
  // The one type-name hash of the program: the audio engine's class ids use it too.
  static int64_t hashTypeName(const char* name);

  // The cached id of class T, for implementations of getClassTypeInfo.
  template <class T>
  static int64_t classTypeId() {
    static const int64_t id = hashTypeName(typeid(T).name());
    return id;
  }
};

}  // namespace canvas
