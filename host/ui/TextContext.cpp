// Text drawing into label bitmaps with FreeType glyph coverage.
#include "host/ui/TextContext.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "host/foundation/Log.h"
#include "host/text/Font.h"
#include "host/text/FontMap.h"

namespace host {

namespace {

// A single line is laid out with no width limit (0) and then joined. A positive numberOfLines cuts
// the extra lines; 0 keeps them all.
std::vector<std::string> layout(const Font& font, const std::string& text, int maxWidth, int numberOfLines) {
  std::vector<std::string> lines = font.layoutLines(text, numberOfLines == 1 ? 0 : maxWidth);
  if (numberOfLines == 1) {
    // One line: the text's line breaks become spaces.
    std::string joined;
    // For example, lines "Hello" and "world" become "Hello world".
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? " " : "") + lines[i];
    lines.assign(1, joined);
  }
  // Extra lines are simply dropped, with no ellipsis added.
  if (numberOfLines > 0 && int(lines.size()) > numberOfLines) lines.resize(numberOfLines);
  return lines;
}

// Source-over of one colour through a coverage mask moved by (dx, dy) pixels.
void composite(std::vector<std::uint8_t>& rgba, int width, int height, const CoverageMask& mask, int dx, int dy,
               const Color& color) {
  // The mask pixel (mx, my) lands at (mx+dx, my+dy); bitmap pixels with no mask pixel under them
  // are skipped.
  for (int y = 0; y < height; ++y) {
    int my = y - dy;
    if (my < 0 || my >= mask.height) continue;
    for (int x = 0; x < width; ++x) {
      int mx = x - dx;
      if (mx < 0 || mx >= mask.width) continue;
      // The alpha combines coverage and colour alpha; for example, coverage 128 with alpha 0.5
      // gives about 0.25.
      float a = mask.values[std::size_t(my) * mask.width + mx] / 255.0f * color.a;
      if (a <= 0) continue;
      std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
      const float src[4] = {color.r * a, color.g * a, color.b * a, a};
      // Premultiplied source-over: the source is scaled by a and the destination by (1-a), capped
      // at 255. White at a=0.25 over clear gives lround(63.75)=64 in each channel.
      for (int c = 0; c < 4; ++c) p[c] = std::uint8_t(std::lround(std::min(255.0f, src[c] * 255 + p[c] * (1 - a))));
    }
  }
}

}  // namespace

// Sizes round up so partial pixels are covered; for example, 10.3 points at scale 2 gives 21
// pixels, and negative sizes give 0.
TextContext::TextContext(Size size, float scale)
    : width_(std::max(0, int(std::ceil(size.width * scale)))),
      height_(std::max(0, int(std::ceil(size.height * scale)))),
      scale_(scale),
      rgba_(std::size_t(width_) * height_ * 4, 0) {}

const Font* TextContext::fontFor(const FontDescriptor& desc, int pixelSize) {
  // Fonts are cached by file and pixel size for the life of the program. A failed open leaves the
  // slot null and is retried on the next call.
  static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> cache;
  // A name that maps to no file falls back to the system font, as does an empty name.
  std::string file = desc.name.empty() ? std::string() : FontMap::fileForName(desc.name);
  if (file.empty()) file = FontMap::systemFontFile();
  if (file.empty() || pixelSize < 1) return nullptr;
  auto& slot = cache[{file, pixelSize}];
  if (!slot) slot = Font::open(file, pixelSize);
  return slot.get();
}

Size TextContext::measure(const std::string& text, const FontDescriptor& desc, float maxWidth, int numberOfLines) {
  // Measures in points at scale 1, with the font size rounded and maxWidth truncated to whole
  // pixels.
  const Font* font = fontFor(desc, int(std::lround(desc.size)));
  if (!font || text.empty()) return Size();
  auto lines = layout(*font, text, int(maxWidth), numberOfLines);
  int widest = 0;
  for (auto& line : lines) widest = std::max(widest, font->measure(line));
  // The height is lineHeight times the line count, with no extra spacing.
  return Size{float(widest), float(font->lineHeight() * lines.size())};
}

void TextContext::drawText(const std::string& text, const FontDescriptor& desc, const Rect& rect, TextAlignment alignment,
                           int numberOfLines, const Color& color, const Color& shadowColor, Size shadowOffset) {
  // Empty text or a zero-sized bitmap returns before any font lookup or log line.
  if (text.empty() || width_ == 0 || height_ == 0) return;
  const Font* font = fontFor(desc, int(std::lround(desc.size * scale_)));
  if (!font) {
    logWrite("TextContext: no font installed\n");
    return;
  }
  int left = int(std::lround(rect.origin.x * scale_));
  int boxWidth = int(std::lround(rect.size.width * scale_));
  auto lines = layout(*font, text, boxWidth, numberOfLines);
  int total = font->lineHeight() * int(lines.size());
  // Centres the block vertically. For example, y=10 and height 40 at scale 2 with two 20-pixel
  // lines gives top = 20 + (80-40)/2 = 40. A block taller than the rect starts above it.
  int top = int(std::lround(rect.origin.y * scale_ + (rect.size.height * scale_ - total) / 2));
  CoverageMask mask(width_, height_);
  // Stroke mode draws at least half a pixel wide; fill mode passes 0.
  float stroke = mode_ == DrawingMode::Stroke ? std::max(0.5f, lineWidth_ * scale_) : 0.0f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int w = font->measure(lines[i]);
    int x = left;
    // Centred or right-aligned lines wider than the box start left of it.
    if (alignment == TextAlignment::Center) x = left + (boxWidth - w) / 2;
    else if (alignment == TextAlignment::Right) x = left + boxWidth - w;
    font->drawLine(lines[i], x, top + int(i) * font->lineHeight(), mask, stroke);
  }
  // One mask is composited twice, shadow first, so the text lands on top of it; a fully clear
  // shadow colour skips that pass.
  if (shadowColor.a > 0)
    composite(rgba_, width_, height_, mask, int(std::lround(shadowOffset.width * scale_)),
              int(std::lround(shadowOffset.height * scale_)), shadowColor);
  composite(rgba_, width_, height_, mask, 0, 0, color);
}

}  // namespace host
