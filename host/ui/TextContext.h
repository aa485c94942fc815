// A bitmap that labels draw their text into (premultiplied RGBA, rows top to bottom) at a pixel
// density, with a drawing mode: filled glyphs, or their outlines stroked at a line width.
// Fonts come from host::FontMap and host::Font (FreeType); the system font stands in for names
// that no installed font carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/FontDescriptor.h"
#include "host/ui/Geometry.h"

namespace host {

class Font;

enum class TextAlignment { Left, Center, Right };

class TextContext {
 public:
  enum class DrawingMode { Fill, Stroke };

  // A transparent bitmap of size points at scale pixels per point.
  TextContext(Size size, float scale);

  DrawingMode drawingMode() const { return mode_; }
  void setDrawingMode(DrawingMode mode) { mode_ = mode; }
  // Stroke width in points (outlines are joined round).
  float lineWidth() const { return lineWidth_; }
  void setLineWidth(float width) { lineWidth_ = width; }

  // Draws text wrapped to rect's width (up to numberOfLines lines, 0 = any; 1 = no wrapping),
  // aligned, centred vertically in rect, in colour; a shadow of shadowColor (when not clear)
  // first, offset by shadowOffset points.
  void drawText(const std::string& text, const FontDescriptor& font, const Rect& rect, TextAlignment alignment,
                int numberOfLines, const Color& color, const Color& shadowColor, Size shadowOffset);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float scale() const { return scale_; }
  std::vector<std::uint8_t>& pixels() { return rgba_; }

  // The font for desc at a pixel size (kept for reuse); null when no font is installed at all.
  static const Font* fontFor(const FontDescriptor& desc, int pixelSize);
  // Lines of text as drawText lays them out at the font's size in points (scale 1).
  static Size measure(const std::string& text, const FontDescriptor& font, float maxWidth, int numberOfLines);

 private:
  int width_;
  int height_;
  float scale_;
  DrawingMode mode_ = DrawingMode::Fill;
  float lineWidth_ = 1;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace host
