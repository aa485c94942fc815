// Draws wrapped, aligned text into an RGBA8888 premultiplied buffer: fill colour, optional
// stroke (outline of a given width, drawn over the fill) and optional drop shadow (black at one
// third opacity, offset with y pointing up, softened by a blur radius).
#pragma once

#include <cstdint>
#include <string>

#include "host/text/Font.h"

namespace host {

enum class TextAlign { Left, Center, Right };

struct TextPaint {
  float fill[3] = {1, 1, 1};  // 0..1
  bool stroke = false;
  float strokeColor[3] = {0, 0, 0};
  float strokeWidth = 0;
  bool shadow = false;
  float shadowOffsetX = 0;
  float shadowOffsetY = 0;  // positive: the shadow lies above the text
  float shadowBlur = 0;
};

class TextRenderer {
 public:
  // Lays text out in lines wrapped to rectWidth and draws them top-down from the rectangle's
  // top-left corner (rectX, rectTop), each aligned within rectWidth, compositing source-over
  // into the buffer (width x height pixels, 4 bytes each, premultiplied). Lines that start below
  // the rectangle are not drawn; pixels outside the buffer are clipped.
  static void draw(std::uint8_t* rgba, int width, int height, const Font& font,
                   const std::string& text, int rectX, int rectTop, int rectWidth, int rectHeight,
                   TextAlign align, const TextPaint& paint);
};

}  // namespace host
