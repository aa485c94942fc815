// FreeType faces, measuring, wrapping and glyph rasterising.
#include "host/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <mutex>

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"

namespace host {

namespace {

// Guards the process's FreeType library. Opening and closing faces and making strokers all take
// it, since those calls touch library state.
std::mutex& libraryMutex() {
  static std::mutex m;
  return m;
}

// One FreeType library for the process; faces are used from one thread at a time.
FT_Library library() {
  // Initialisation is tried once only; after a failure every call returns null with no retry. Each
  // caller holds libraryMutex around this lazy set-up.
  static FT_Library lib = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
  }
  return lib;
}

// Decodes one UTF-8 code point at i (advancing i); invalid bytes give U+FFFD.
std::uint32_t nextCodePoint(const std::string& s, size_t& i) {
  // Example: the bytes C3 A9 give extra 1 and cp = 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 =
  // 0xE9. A stray continuation byte or a cut-short sequence gives U+FFFD, and i has still moved
  // past the bytes read.
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

struct Font::Impl {
  FT_Face face = nullptr;
};

// An empty path or a non-positive size fails with no log line. A face that cannot be sized is
// closed before the return.
std::unique_ptr<Font> Font::open(const std::string& path, int pixelSize) {
  if (path.empty() || pixelSize <= 0) return nullptr;
  std::lock_guard<std::mutex> lock(libraryMutex());
  FT_Library lib = library();
  if (!lib) {
    logWrite("Font: FreeType is not available\n");
    return nullptr;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    logWrite("Font: cannot open " + printable(path) + "\n");
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(face);
    logWrite("Font: cannot size " + printable(path) + "\n");
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  font->impl_->face = face;
  font->pixelSize_ = pixelSize;
  return font;
}

Font::~Font() {
  if (impl_ && impl_->face) {
    std::lock_guard<std::mutex> lock(libraryMutex());
    FT_Done_Face(impl_->face);
  }
}

int Font::ascent() const {
  // Metrics are 26.6 fixed point; adding 63 before the shift rounds up, so an ascender of 1000
  // (15.625 px) gives 16.
  return static_cast<int>((impl_->face->size->metrics.ascender + 63) >> 6);
}

int Font::lineHeight() const {
  return static_cast<int>((impl_->face->size->metrics.height + 63) >> 6);
}

// Before each advance, the kerning between the previous glyph and this one is added in 26.6 units.
// A glyph that fails to load adds only its kerning. A negative total is clamped to zero before
// rounding up.
int Font::measure(const std::string& text) const {
  FT_Face face = impl_->face;
  FT_Pos width = 0;
  FT_UInt previous = 0;
  for (size_t i = 0; i < text.size();) {
    FT_UInt glyph = FT_Get_Char_Index(face, nextCodePoint(text, i));
    if (previous && glyph && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern) == 0) width += kern.x;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x;
    previous = glyph;
  }
  return static_cast<int>((std::max<FT_Pos>(width, 0) + 63) >> 6);
}

// Each "\n" starts a paragraph, so "a\n" gives "a" and an empty line. A paragraph that fits, or
// any paragraph when maxWidth is 0 or less, keeps its spaces; a wrapped one has each run of spaces
// collapsed to one.
std::vector<std::string> Font::layoutLines(const std::string& text, int maxWidth) const {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string paragraph =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
      lines.push_back(paragraph);
    } else {
      std::string line;
      size_t i = 0;
      while (i < paragraph.size()) {
        size_t wordStart = paragraph.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) break;
        size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= maxWidth) {
          line = candidate;
          continue;
        }
        if (!line.empty()) lines.push_back(line);
        // A word wider than the box is broken between characters.
        while (measure(word) > maxWidth) {
          // The cut always keeps at least one code point, so each round shortens the word. A cut
          // at the word's end means a single code point is too wide, and the word is then kept
          // whole.
          size_t cut = 0;
          for (size_t pos = 0; pos < word.size();) {
            size_t next = pos;
            nextCodePoint(word, next);
            if (cut > 0 && measure(word.substr(0, next)) > maxWidth) break;
            cut = pos = next;
          }
          if (cut >= word.size()) break;
          lines.push_back(word.substr(0, cut));
          word = word.substr(cut);
        }
        line = word;
      }
      if (!line.empty()) lines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void Font::drawLine(const std::string& text, int x, int top, CoverageMask& mask,
                    float strokeWidth) const {
  FT_Face face = impl_->face;
  FT_Stroker stroker = nullptr;
  if (strokeWidth > 0.0f) {
    std::lock_guard<std::mutex> lock(libraryMutex());
    if (FT_Stroker_New(library(), &stroker) != 0) return;
    // The radius is given in 26.6 units: strokeWidth * 32 is half the width times 64, so a width
    // of 2 gives a 1-pixel radius.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(strokeWidth * 32.0f), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
  }
  const int baseline = top + ascent();
  FT_Pos penX = static_cast<FT_Pos>(x) * 64;
  FT_UInt previous = 0;
  for (size_t i = 0; i < text.size();) {
    FT_UInt index = FT_Get_Char_Index(face, nextCodePoint(text, i));
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) penX += kern.x;
    }
    previous = index;
    // A glyph that fails to load does not move the pen, yet it still counts as previous for
    // kerning.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
    FT_Pos advance = face->glyph->advance.x;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
      penX += advance;
      continue;
    }
    // Stroking and rendering both destroy their input, so glyph always holds the latest form, and
    // the one FT_Done_Glyph frees it.
    if (stroker) FT_Glyph_Stroke(&glyph, stroker, 1);
    // The pen's fraction goes in as the render origin and its whole pixels go into left, which
    // keeps sub-pixel placement.
    FT_Vector origin{penX & 63, 0};
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, 1) == 0) {
      auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
      const FT_Bitmap& bm = bg->bitmap;
      const int left = static_cast<int>(penX >> 6) + bg->left;
      const int row0 = baseline - bg->top;
      for (unsigned r = 0; r < bm.rows; ++r) {
        int y = row0 + static_cast<int>(r);
        // Rows and columns outside the mask are clipped pixel by pixel. Coverage is added and
        // saturates at 255, so overlapping glyphs never wrap.
        if (y < 0 || y >= mask.height) continue;
        const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
          int px = left + static_cast<int>(c);
          if (px < 0 || px >= mask.width) continue;
          std::uint8_t& dst = mask.values[std::size_t(y) * mask.width + px];
          dst = static_cast<std::uint8_t>(std::min(255, dst + src[c]));
        }
      }
    }
    FT_Done_Glyph(glyph);
    penX += advance;
  }
  if (stroker) FT_Stroker_Done(stroker);
}

}  // namespace host
