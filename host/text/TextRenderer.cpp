// Text compositing: coverage masks for fill, stroke and shadow blended into RGBA.
#include "host/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Box blur of the given radius in both directions (two passes approximate a Gaussian).
void blur(CoverageMask& mask, int radius) {
  // A radius of zero or less, or an empty mask, leaves the mask unchanged.
  if (radius <= 0 || mask.width == 0 || mask.height == 0) return;
  std::vector<std::uint8_t> tmp(mask.values.size());
  const int w = mask.width, h = mask.height, span = 2 * radius + 1;
  // Each pass runs a horizontal box pass into tmp and then a vertical pass back into the mask, so
  // the mask is box-blurred twice in each direction. Neighbours outside the mask count as zero
  // while the divisor stays span, so coverage fades near the edges.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          int sx = x + k;
          if (sx >= 0 && sx < w) sum += mask.values[std::size_t(y) * w + sx];
        }
        // Integer division truncates. With radius 2 the span is 5, so a sum of 1274 gives 254.
        tmp[std::size_t(y) * w + x] = static_cast<std::uint8_t>(sum / span);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          int sy = y + k;
          if (sy >= 0 && sy < h) sum += tmp[std::size_t(sy) * w + x];
        }
        mask.values[std::size_t(y) * w + x] = static_cast<std::uint8_t>(sum / span);
      }
  }
}

// Clamps to 0..1 before scaling and rounds to the nearest byte. For example, 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Source-over of a solid colour at the mask's coverage (times opacity), mask offset by (dx, dy).
void composite(std::uint8_t* rgba, int width, int height, const CoverageMask& mask, int dx, int dy,
               const float color[3], float opacity) {
  const std::uint8_t r = toByte(color[0]), g = toByte(color[1]), b = toByte(color[2]);
  for (int y = 0; y < mask.height; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= height) continue;
    for (int x = 0; x < mask.width; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= width) continue;
      // Coverage is scaled by opacity and rounded. Full coverage at one third opacity gives 85,
      // and coverage that rounds to 0 leaves the pixel untouched.
      int a = static_cast<int>(std::lround(mask.values[std::size_t(y) * mask.width + x] * opacity));
      if (a == 0) continue;
      std::uint8_t* d = rgba + (std::size_t(ty) * width + tx) * 4;
      const int inv = 255 - a;
      // Source-over on premultiplied bytes: the solid colour is premultiplied by a, and +127
      // rounds the division. With r = 255, a = 85 and d[0] = 0, the result is (21675 + 127) / 255
      // = 85.
      d[0] = static_cast<std::uint8_t>((r * a + d[0] * inv + 127) / 255);
      d[1] = static_cast<std::uint8_t>((g * a + d[1] * inv + 127) / 255);
      d[2] = static_cast<std::uint8_t>((b * a + d[2] * inv + 127) / 255);
      // Alpha builds up the same way, as 255 weighted by a plus the old alpha weighted by the
      // rest.
      d[3] = static_cast<std::uint8_t>((255 * a + d[3] * inv + 127) / 255);
    }
  }
}

}  // namespace

void TextRenderer::draw(std::uint8_t* rgba, int width, int height, const Font& font,
                        const std::string& text, int rectX, int rectTop, int rectWidth,
                        int rectHeight, TextAlign align, const TextPaint& paint) {
  // A null buffer or an empty size draws nothing.
  if (!rgba || width <= 0 || height <= 0) return;
  CoverageMask fill(width, height);
  // The stroke mask is sized 0x0 when there is no stroke or its width is not positive. Its width
  // then works as the stroke-enabled flag in the rest of draw.
  CoverageMask stroke(paint.stroke && paint.strokeWidth > 0 ? width : 0,
                      paint.stroke && paint.strokeWidth > 0 ? height : 0);
  const int lineHeight = font.lineHeight();
  const std::vector<std::string> lines = font.layoutLines(text, rectWidth);
  for (size_t k = 0; k < lines.size(); ++k) {
    const int top = rectTop + static_cast<int>(k) * lineHeight;
    // Only lines that start inside the rectangle are drawn. A line that starts inside but reaches
    // past the bottom is still drawn in full.
    if (top >= rectTop + rectHeight) break;
    const int lineWidth = font.measure(lines[k]);
    int x = rectX;
    // Integer halving truncates: with rectWidth 100 and lineWidth 61, x moves by 19. A line wider
    // than the rectangle gets a negative offset and starts left of rectX.
    if (align == TextAlign::Center) x += (rectWidth - lineWidth) / 2;
    if (align == TextAlign::Right) x += rectWidth - lineWidth;
    font.drawLine(lines[k], x, top, fill);
    if (stroke.width > 0) font.drawLine(lines[k], x, top, stroke, paint.strokeWidth);
  }
  if (paint.shadow) {
    CoverageMask shadow(width, height);
    // The shadow's coverage is the larger of fill and stroke at each pixel, so the outline casts a
    // shadow as well.
    for (size_t i = 0; i < shadow.values.size(); ++i)
      shadow.values[i] = std::max(fill.values[i], stroke.width > 0 ? stroke.values[i] : std::uint8_t(0));
    // The blur radius is half of shadowBlur, rounded up: a shadowBlur of 5 gives radius 3.
    blur(shadow, static_cast<int>(std::ceil(paint.shadowBlur / 2.0f)));
    static const float black[3] = {0, 0, 0};
    composite(rgba, width, height, shadow, static_cast<int>(std::lround(paint.shadowOffsetX)),
              -static_cast<int>(std::lround(paint.shadowOffsetY)), black, 1.0f / 3.0f);
  }
  // The shadow goes down first, then the fill, then the stroke, so each layer lies over the one
  // before.
  composite(rgba, width, height, fill, 0, 0, paint.fill, 1.0f);
  if (stroke.width > 0) composite(rgba, width, height, stroke, 0, 0, paint.strokeColor, 1.0f);
}

}  // namespace host
