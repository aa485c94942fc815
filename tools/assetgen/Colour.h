// Colours as the drawings mix them, and a stable hash for seeding their scattered details.
#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

struct Colour {
  double r = 0, g = 0, b = 0;

  static Colour fromHex(std::uint32_t rgb);
  Colour lighter(double amount) const;  // mixes towards white, amount 0..1
  Colour darker(double amount) const;   // mixes towards black, amount 0..1
};

// FNV-1a: a small hash that is the same on every machine and compiler.
std::uint32_t stableHash(const std::string& text);

}  // namespace assetgen
