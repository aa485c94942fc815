// The opacity byte of a computed opacity, shared by the fade actions.
#pragma once

#include <cstdint>

namespace canvas {

// Truncates toward zero. Eased progress can overshoot 0..1; such values are held at the ends
// of the byte range (a float outside it has no defined conversion).
inline uint8_t ccOpacityByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<uint8_t>(value);
}

}  // namespace canvas
