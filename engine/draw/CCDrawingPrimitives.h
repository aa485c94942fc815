// Immediate-mode points, lines and polylines in one flat colour, for debug overlays inside a
// node's draw. Coordinates are in the current modelview space; the colour and point size stick
// until changed. Each draw is one GL draw call counted in ccDrawCallCount. Main thread, GL current.
#pragma once

#include <cstdint>

#include "engine/base/CCGeometry.h"

namespace canvas {

// Fetches the "ShaderPosition_uColor" program and its uniforms (every draw does this lazily).
void ccDrawInit();
// Drops the program; the next draw fetches it again. Colour and point size are kept.
void ccDrawFree();
void ccDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// Points size in points: times the director's content scale factor, in pixels.
void ccPointSize(float pointSize);
void ccDrawPoint(const CCPoint& point);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
// The points are read in place; closed draws a line loop, open a line strip.
void ccDrawPoly(const CCPoint* vertices, unsigned int numberOfPoints, bool closePolygon);

}  // namespace canvas
