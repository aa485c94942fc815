// Colours of the placeholder drawings.
#include "assetgen/Colour.h"

#include <cmath>

namespace assetgen {

std::uint32_t stableHash(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

Colour Colour::fromHex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Colour Colour::fromName(const std::string& name) {
  const std::uint32_t h = stableHash(name);
  const double hue = (h % 360) / 60.0;
  const double s = 0.55, v = 0.88;
  const double c = v * s;
  const double x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  const double m = v - c;
  return {r + m, g + m, b + m};
}

Colour Colour::lighter(double amount) const {
  return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount};
}

Colour Colour::darker(double amount) const {
  return {r * (1 - amount), g * (1 - amount), b * (1 - amount)};
}

}  // namespace assetgen
