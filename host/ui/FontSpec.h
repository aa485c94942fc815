// A font as views ask for it: a font name (mapped to an installed font by host::FontMap; empty
// for the system font) and a size in points.
#pragma once

#include <string>

namespace host {

struct FontSpec {
  std::string name;  // empty: the system font
  float size = 17;

  static FontSpec system(float size) { return FontSpec{"", size}; }
  static FontSpec named(const std::string& name, float size) { return FontSpec{name, size}; }
  bool operator==(const FontSpec& o) const { return name == o.name && size == o.size; }
  bool operator!=(const FontSpec& o) const { return !(*this == o); }
};

}  // namespace host
