// Field-by-field equality and the colour conversion of the engine's value records.
#include "engine/base/ccTypes.h"

namespace canvas {

bool operator==(const ccColor3B& a, const ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
bool operator!=(const ccColor3B& a, const ccColor3B& b) { return !(a == b); }
bool operator==(const ccColor4B& a, const ccColor4B& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool operator!=(const ccColor4B& a, const ccColor4B& b) { return !(a == b); }
// Floats are compared exactly with no tolerance: 0.0 equals -0.0, a NaN channel makes colours
// unequal even to themselves, and values that differ by rounding compare unequal.
bool operator==(const ccColor4F& a, const ccColor4F& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool operator!=(const ccColor4F& a, const ccColor4F& b) { return !(a == b); }
// Only the two blend factors are compared.
bool operator==(const ccBlendFunc& a, const ccBlendFunc& b) { return a.src == b.src && a.dst == b.dst; }
bool operator!=(const ccBlendFunc& a, const ccBlendFunc& b) { return !(a == b); }

ccColor4F ccColor4FFromColor4B(const ccColor4B& color) {
  // Each channel maps linearly from 0..255 to 0..1: 255 becomes 1.0, 0 becomes 0.0, and 128
  // becomes about 0.502.
  return ccColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

}  // namespace canvas
