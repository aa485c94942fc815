// UTF-8 validation and conversion, the UTF-16 helpers and the built-in digits image.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/support/ccFPSImage.h"
#include "engine/support/ccUTF8.h"
#include "host/foundation/Log.h"

using namespace canvas;

namespace {

using Units = std::vector<uint16_t>;

// Converts through ccUTF8ToUTF16; an empty optional-like pair (false) when it returns null.
bool toUTF16(const std::string& bytes, Units& units) {
  // ccUTF8ToUTF16 writes here the number of UTF-16 units it produced. The buffer it returns holds
  // that many units followed by a zero terminator, which the two checks below confirm.
  int length = -1;
  uint16_t* out = ccUTF8ToUTF16(bytes.c_str(), &length);
  if (!out) return false;
  units.assign(out, out + length);
  EXPECT_EQ(out[length], 0);
  EXPECT_EQ(ccUTF16Length(out), length);
  // The test takes ownership of the converted buffer and releases it with delete[].
  delete[] out;
  return true;
}

}  // namespace

// Each case gives UTF-8 bytes, whether conversion succeeds, and the expected UTF-16 units. Code
// points above U+FFFF come out as a surrogate pair. Any malformed sequence, whether overlong,
// surrogate, truncated, out of range, a stray continuation or a five-byte lead, makes the whole
// conversion return null.
TEST(UTF8, ConversionVectors) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    Units units;
  } cases[] = {
      {"ascii and e-acute", "\x41\xC3\xA9", true, {0x0041, 0x00E9}},
      {"emoji as surrogate pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
      {"three-byte euro", "\xE2\x82\xAC", true, {0x20AC}},
      {"largest code point", "\xF4\x8F\xBF\xBF", true, {0xDBFF, 0xDFFF}},
      {"empty", "", true, {}},
      {"overlong zero", std::string("\xC0\x80", 2), false, {}},
      {"surrogate", "\xED\xA0\x80", false, {}},
      {"truncated", "\xE2\x82", false, {}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false, {}},
      {"overlong three-byte", "\xE0\x80\xAF", false, {}},
      {"stray continuation", "a\x80", false, {}},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", false, {}},
  };
  for (const Case& c : cases) {
    Units units;
    EXPECT_EQ(toUTF16(c.bytes, units), c.ok) << c.name;
    // Units are compared only on success, because a failed case returns no buffer.
    if (c.ok) {
      EXPECT_EQ(units, c.units) << c.name;
    }
  }
  // A null input yields null, unlike the empty string, which converts to zero units.
  EXPECT_EQ(ccUTF8ToUTF16(nullptr), nullptr);
}

TEST(UTF8, SequenceAndStringLegality) {
  const unsigned char e9[] = {0xC3, 0xA9};
  EXPECT_TRUE(ccIsLegalUTF8Sequence(e9, 2));
  EXPECT_FALSE(ccIsLegalUTF8Sequence(e9, 1));  // length must match the lead byte
  // A length of five fails as well for the two-byte e-acute.
  EXPECT_FALSE(ccIsLegalUTF8Sequence(e9, 5));
  const unsigned char ascii[] = {'A'};
  EXPECT_TRUE(ccIsLegalUTF8Sequence(ascii, 1));

  // Two ASCII bytes and a valid two-byte e-acute are followed at offset 4 by an encoded surrogate,
  // which is illegal.
  const unsigned char text[] = {'o', 'k', 0xC3, 0xA9, 0xED, 0xA0, 0x80, 'x'};
  const unsigned char* position = text;
  EXPECT_FALSE(ccIsLegalUTF8String(&position, text + sizeof(text)));
  // On failure the cursor stops at the start of the first illegal sequence, here offset 4, so a
  // caller can tell how far the text was good.
  EXPECT_EQ(position, text + 4);
  position = text;
  // Checking only up to that point succeeds and leaves the cursor at the end bound.
  EXPECT_TRUE(ccIsLegalUTF8String(&position, text + 4));
  EXPECT_EQ(position, text + 4);
}

TEST(UTF8, ConverterResultsAndPositions) {
  const unsigned char text[] = {'a', 0xF0, 0x9F, 0x98, 0x80, 'b'};
  uint16_t buffer[3];
  const unsigned char* source = text;
  uint16_t* target = buffer;
  // Room for 'a' and one unit: the pair does not fit, the source stays at its lead byte.
  EXPECT_EQ(ccConvertUTF8toUTF16(&source, text + sizeof(text), &target, buffer + 2, ccStrictConversion),
            ccTargetExhausted);
  // After ccTargetExhausted both cursors show what was done: one byte read and one unit written,
  // so a caller could resume with more room.
  EXPECT_EQ(source, text + 1);
  EXPECT_EQ(target, buffer + 1);

  uint32_t wide[4];
  source = text;
  uint32_t* wideTarget = wide;
  EXPECT_EQ(ccConvertUTF8toUTF32(&source, text + sizeof(text), &wideTarget, wide + 4, ccStrictConversion),
            ccConversionOK);
  // With four slots the whole text converts. 'a', the emoji as a single UTF-32 code point, and 'b'
  // make three words.
  EXPECT_EQ(wideTarget - wide, 3);
  EXPECT_EQ(wide[1], 0x1F600u);

  source = text;
  wideTarget = wide;
  EXPECT_EQ(ccConvertUTF8toUTF32(&source, text + 3, &wideTarget, wide + 4, ccStrictConversion),
            ccSourceExhausted);
  // The end bound at text + 3 cuts the four-byte sequence. ccSourceExhausted leaves the source at
  // that sequence's lead byte rather than in the middle of it.
  EXPECT_EQ(source, text + 1);

  const std::string bad = "ab\xED\xA0\x80";
  char out[32];
  char* write = out;
  const unsigned char* error = nullptr;
  // The first argument is the wide character width in bytes. On an illegal sequence the function
  // returns false, points error at the bad byte (offset 2, past "ab") and leaves write unmoved.
  EXPECT_FALSE(ConvertUTF8toWide(4, bad, write, error));
  EXPECT_EQ(error, reinterpret_cast<const unsigned char*>(bad.data()) + 2);
  EXPECT_EQ(write, out);
  // Width 1 advances write by the input's byte count: three here, for 'h' and a two-byte e-acute.
  EXPECT_TRUE(ConvertUTF8toWide(1, "h\xC3\xA9", write, error));
  EXPECT_EQ(write, out + 3);
}

TEST(UTF8DeathTest, UnsupportedWidthIsFatal) {
  // The sink is set inside the death statement so that the child process writes its fatal message
  // to stderr, where EXPECT_DEATH matches it. A width of 3 is not one of 1, 2 or 4.
  EXPECT_DEATH(
      {
        host::setLogSink([](std::string_view t) { std::fwrite(t.data(), 1, t.size(), stderr); });
        char out[8];
        char* write = out;
        const unsigned char* error = nullptr;
        ConvertUTF8toWide(3, "a", write, error);
      },
      "WideCharWidth == 1 \\|\\| WideCharWidth == 2 \\|\\| WideCharWidth == 4");
}

TEST(UTF16, TrimWhitespaceAndSearch) {
  struct Case {
    Units in, out;
  } trims[] = {
      {{'a', 'b', ' ', 0x3000}, {'a', 'b'}},
      {{'a', ' ', 'b'}, {'a', ' ', 'b'}},
      {{' ', ' ', ' '}, {}},
      {{'a', '\t', 0x2028, 0x00A0}, {'a'}},
      {{}, {}},
  };
  // Trimming works in place and removes only trailing whitespace, including non-ASCII whitespace
  // such as 0x3000 and 0x2028. Inner spaces stay, and an all-space input becomes empty.
  for (Case& c : trims) {
    ccUTF16TrimTrailingWhitespace(c.in);
    EXPECT_EQ(c.in, c.out);
  }
  // The result is the index of the last unit that differs from the given one, or -1 when every
  // unit matches or the input is empty.
  EXPECT_EQ(ccUTF16FindLastNotChar({'a', ' ', ' '}, ' '), 0);
  EXPECT_EQ(ccUTF16FindLastNotChar({' ', ' ', ' '}, ' '), -1);
  EXPECT_EQ(ccUTF16FindLastNotChar({}, ' '), -1);

  for (uint16_t ws : {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2029, 0x202F, 0x205F, 0x3000}) {
    EXPECT_TRUE(ccUTF16IsWhitespace(ws)) << ws;
  }
  // The negatives sit next to the positive ranges, such as 0x08 and 0x0E on either side of the tab
  // to carriage-return run.
  for (uint16_t other : {0x08, 0x0E, 0x61, 0x200B, 0x3001}) EXPECT_FALSE(ccUTF16IsWhitespace(other)) << other;

  const uint16_t text[] = {'h', 'i', 0};
  // The copy stops at the zero terminator and leaves it out.
  EXPECT_EQ(ccUTF16ToVector(text), (Units{'h', 'i'}));
}

TEST(FPSImage, IsAPngOfTheDigitsSheetSize) {
  const unsigned char* png = ccFPSImageData();
  // The length check guards the header reads below, which reach byte 25.
  ASSERT_GT(ccFPSImageLength(), 33u);
  // Bytes 1 to 3 of the PNG signature spell "PNG".
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(png) + 1, 3), "PNG");
  // IHDR: width and height big-endian at 16 and 20, 8 bits, colour type 6 (RGBA).
  EXPECT_EQ((png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19], 256);
  EXPECT_EQ((png[20] << 24) | (png[21] << 16) | (png[22] << 8) | png[23], 32);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 6);
}
