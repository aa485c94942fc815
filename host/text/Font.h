// One font face at one pixel size (FreeType): line metrics, text measuring, word wrapping and
// glyph coverage for the text renderer. Text is UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// An 8-bit coverage mask, rows top to bottom.
struct CoverageMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;
  CoverageMask(int w, int h) : width(w), height(h), values(std::size_t(w > 0 ? w : 0) * (h > 0 ? h : 0), 0) {}
};

class Font {
 public:
  // Opens a font file at a size in pixels. Null (and a log line) when it cannot be opened.
  static std::unique_ptr<Font> open(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  int ascent() const;      // pixels above the baseline
  int lineHeight() const;  // pixels from one baseline to the next

  // Advance width of one line of text in whole pixels (rounded up).
  int measure(const std::string& text) const;

  // Splits text at "\n" and wraps each part at spaces so that no line is wider than maxWidth
  // (0: no limit); a word wider than maxWidth is broken between characters.
  std::vector<std::string> layoutLines(const std::string& text, int maxWidth) const;

  // Adds the coverage of one line whose top-left corner is (x, top) to mask (saturating).
  // strokeWidth > 0 draws the outline stroked with that width instead of filled.
  void drawLine(const std::string& text, int x, int top, CoverageMask& mask,
                float strokeWidth = 0.0f) const;

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int pixelSize_ = 0;
};

}  // namespace host
