// Font look-up by name, measuring, wrapping and drawing text into RGBA.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LogCapture.h"
#include "RefusedThreads.h"
#include "host/host.h"

TEST(FontMap, KnownNamesMapToInstalledFontsAndUnknownNamesAreNotFound) {
  for (const char* name : {"Helvetica", "Arial", "Arial-BoldMT", "Helvetica-Bold",
                           "American Typewriter", "DejaVu Serif"})
    EXPECT_NE(host::FontMap::fileForName(name), "") << name;
  EXPECT_NE(host::FontMap::fileForName("Arial-BoldMT"), host::FontMap::fileForName("Arial"));
  EXPECT_EQ(host::FontMap::fileForName("No Such Font Family"), "");
  EXPECT_EQ(host::FontMap::fileForName(""), "");
  EXPECT_NE(host::FontMap::systemFontFile(), "");
}

// The configuration read ahead on its thread is the one lookups use; a lookup made while it is
// being read waits for it, and the thread is joined at exit (the sanitizer run holds the rest).
TEST(FontMap, ReadAheadOnAThreadGivesTheSameAnswers) {
  host::FontMap::loadAhead();
  const std::string bold = host::FontMap::fileForName("Arial-BoldMT");
  host::FontMap::loadAhead();
  EXPECT_NE(bold, "");
  EXPECT_EQ(host::FontMap::fileForName("Arial-BoldMT"), bold);
  EXPECT_EQ(host::FontMap::fileForName("No Such Font Family"), "");
  EXPECT_NE(host::FontMap::systemFontFile(), "");
}

// A lookup may come first (a label made before the launch reads ahead): the process still ends
// in order, the read-ahead thread joined before it is destroyed. Run in a process of its own, from
// a clean start, since the order of the first calls is what matters.
TEST(FontMap, ALookupBeforeTheReadAheadStillEndsTheProcessInOrder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool found = !host::FontMap::fileForName("Arial").empty();
        host::FontMap::loadAhead();
        std::exit(found ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// With no room for the reader's thread, the first lookup reads the font list itself, and one
// line says so. In a process of its own too: a read-ahead already made would hide it.
TEST(FontMap, WithoutAThreadTheFirstLookupReadsTheList) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testsupport::LogCapture log;
        {
          testsupport::RefusedThreads refused;
          host::FontMap::loadAhead();
        }
        const bool found =
            !host::FontMap::fileForName("Arial-BoldMT").empty() && !host::FontMap::systemFontFile().empty();
        const bool said = log.contains("Threads: no thread could be started for the font list's reader");
        std::exit(found && said ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Font, MeasuresAndWrapsLines) {
  auto font = host::Font::open(host::FontMap::systemFontFile(), 20);
  ASSERT_TRUE(font);
  EXPECT_GT(font->lineHeight(), 20);
  EXPECT_EQ(font->measure(""), 0);
  const int one = font->measure("word");
  EXPECT_GT(font->measure("word word"), 2 * one);
  EXPECT_EQ(font->layoutLines("a\nbb\n", 0), (std::vector<std::string>{"a", "bb", ""}));
  // Two words that do not fit together go on two lines; a word wider than the box is broken.
  EXPECT_EQ(font->layoutLines("word word", one + 2), (std::vector<std::string>{"word", "word"}));
  auto broken = font->layoutLines("wwwwwwww", font->measure("www"));
  EXPECT_GE(broken.size(), 3u);
  for (const auto& line : broken) EXPECT_LE(font->measure(line), font->measure("www"));
  EXPECT_FALSE(host::Font::open("/no/such/font.ttf", 12));
}

namespace {

struct Box {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

Box inkBox(const std::vector<std::uint8_t>& rgba, int w, int h) {
  Box b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgba[(y * w + x) * 4 + 3] > 0) {
        b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
      }
  return b;
}

}  // namespace

TEST(TextRenderer, DrawsPremultipliedAlignedTextWithStrokeAndShadow) {
  auto font = host::Font::open(host::FontMap::systemFontFile(), 16);
  ASSERT_TRUE(font);
  const int w = 120, h = 30;
  host::TextPaint paint;
  paint.fill[0] = 1, paint.fill[1] = 0, paint.fill[2] = 0;
  std::vector<std::uint8_t> left(w * h * 4), right(w * h * 4);
  host::TextRenderer::draw(left.data(), w, h, *font, "Hi", 0, 0, w, h, host::TextAlign::Left, paint);
  host::TextRenderer::draw(right.data(), w, h, *font, "Hi", 0, 0, w, h, host::TextAlign::Right, paint);
  Box l = inkBox(left, w, h), r = inkBox(right, w, h);
  ASSERT_GE(l.maxX, 0);
  EXPECT_LT(l.minX, 5);
  EXPECT_GT(r.maxX, w - 5);
  for (size_t i = 0; i < left.size(); i += 4) {
    EXPECT_LE(left[i], left[i + 3]);  // premultiplied: colour never above alpha
    EXPECT_EQ(left[i + 1], 0);
  }
  // A stroke widens the ink; a shadow adds ink below the text when its offset points down.
  paint.stroke = true;
  paint.strokeWidth = 3;
  std::vector<std::uint8_t> stroked(w * h * 4);
  host::TextRenderer::draw(stroked.data(), w, h, *font, "Hi", 10, 0, w, h, host::TextAlign::Left, paint);
  Box s = inkBox(stroked, w, h);
  EXPECT_LT(s.minX, 10 + l.minX);
  paint.stroke = false;
  paint.shadow = true;
  paint.shadowOffsetY = -5;
  std::vector<std::uint8_t> shadowed(w * h * 4);
  host::TextRenderer::draw(shadowed.data(), w, h, *font, "Hi", 0, 0, w, h, host::TextAlign::Left, paint);
  EXPECT_GE(inkBox(shadowed, w, h).maxY, l.maxY + 4);
}
