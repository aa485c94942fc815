// Colours as the drawings mix them, and a stable hash.
#include "assetgen/Colour.h"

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

Colour Colour::lighter(double amount) const {
  return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount};
}

Colour Colour::darker(double amount) const {
  return {r * (1 - amount), g * (1 - amount), b * (1 - amount)};
}

}  // namespace assetgen
