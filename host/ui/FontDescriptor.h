// A font as views ask for it: a font name (mapped to an installed font by host::FontMap; empty
// for the system font) and a size in points.
#pragma once

#include <string>

namespace host {

struct FontDescriptor {
  std::string name;  // empty: the system font
  float size = 17;

  static FontDescriptor system(float size) { return FontDescriptor{"", size}; }
  static FontDescriptor named(const std::string& name, float size) { return FontDescriptor{name, size}; }
  bool operator==(const FontDescriptor& o) const { return name == o.name && size == o.size; }
  bool operator!=(const FontDescriptor& o) const { return !(*this == o); }
};

}  // namespace host
