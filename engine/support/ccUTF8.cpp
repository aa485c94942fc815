// UTF-8 validation and conversion, and the UTF-16 text helpers.
#include "engine/support/ccUTF8.h"

#include <cstring>

#include "engine/support/ccFatal.h"

namespace canvas {

namespace {

// Bytes of the sequence that starts with this lead byte (5 and 6 are always illegal).
int sequenceLength(unsigned char lead) {
  // Lead bytes below 0xC0 count as one byte, stray continuation bytes 0x80-0xBF included.
  // ccIsLegalUTF8Sequence rejects those, so this length only says how many bytes to examine.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  return 6;
}

// Takes the payload bits of a validated sequence; any length above 3 uses the four-byte layout.
// Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
uint32_t decode(const unsigned char* bytes, int length) {
  switch (length) {
    case 1:
      return bytes[0];
    case 2:
      return (uint32_t(bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F);
    case 3:
      return (uint32_t(bytes[0] & 0x0F) << 12) | (uint32_t(bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
    default:
      return (uint32_t(bytes[0] & 0x07) << 18) | (uint32_t(bytes[1] & 0x3F) << 12) |
             (uint32_t(bytes[2] & 0x3F) << 6) | (bytes[3] & 0x3F);
  }
}

constexpr uint32_t kReplacementCharacter = 0xFFFD;

bool isSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Shared decoding loop; Emit writes one code point and answers false when the target is full.
template <typename Emit>
ccConversionResult convert(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                           ccConversionFlags flags, Emit emit) {
  const unsigned char* source = *sourceStart;
  ccConversionResult result = ccConversionOK;
  while (source < sourceEnd) {
    const int length = sequenceLength(*source);
    // A sequence cut off by sourceEnd ends the loop with ccSourceExhausted. The source is left at
    // that sequence's lead byte.
    if (length > sourceEnd - source) {
      result = ccSourceExhausted;
      break;
    }
    if (!ccIsLegalUTF8Sequence(source, length)) {
      result = ccSourceIllegal;
      break;
    }
    uint32_t cp = decode(source, length);
    if (isSurrogate(cp) || cp > 0x10FFFF) {
      if (flags == ccStrictConversion) {
        result = ccSourceIllegal;
        break;
      }
      cp = kReplacementCharacter;
    }
    // The source moves past a sequence only after its code point is written, so on
    // ccTargetExhausted it still points at the sequence that did not fit.
    if (!emit(cp)) {
      result = ccTargetExhausted;
      break;
    }
    source += length;
  }
  *sourceStart = source;
  return result;
}

}  // namespace

// Length must match the lead, and bytes three and four must be continuation bytes. The second byte
// must fit its lead: E0 needs A0 or more (no overlongs), ED at most 9F (no surrogates), F0 at
// least 90, and F4 at most 8F (nothing above U+10FFFF).
bool ccIsLegalUTF8Sequence(const unsigned char* bytes, int length) {
  if (length < 1 || length > 4 || sequenceLength(bytes[0]) != length) return false;
  const unsigned char lead = bytes[0];
  for (int i = 2; i < length; ++i) {
    if (bytes[i] < 0x80 || bytes[i] > 0xBF) return false;
  }
  if (length >= 2) {
    const unsigned char second = bytes[1];
    if (second > 0xBF) return false;
    switch (lead) {
      case 0xE0:
        if (second < 0xA0) return false;
        break;
      case 0xED:
        if (second > 0x9F) return false;
        break;
      case 0xF0:
        if (second < 0x90) return false;
        break;
      case 0xF4:
        if (second > 0x8F) return false;
        break;
      default:
        if (second < 0x80) return false;
    }
  }
  // 0x80-0xC1 are continuation bytes or overlong two-byte leads, and F5 and up lie beyond
  // U+10FFFF. For a one-byte sequence this is the only test that can fail.
  if (lead >= 0x80 && lead < 0xC2) return false;
  return lead <= 0xF4;
}

// Stops at the first truncated or illegal sequence; an empty range is legal and leaves *position
// at end.
bool ccIsLegalUTF8String(const unsigned char** position, const unsigned char* end) {
  const unsigned char* p = *position;
  while (p < end) {
    const int length = sequenceLength(*p);
    if (length > end - p || !ccIsLegalUTF8Sequence(p, length)) {
      *position = p;
      return false;
    }
    p += length;
  }
  *position = p;
  return true;
}

ccConversionResult ccConvertUTF8toUTF16(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                        uint16_t** targetStart, uint16_t* targetEnd,
                                        ccConversionFlags flags) {
  uint16_t* target = *targetStart;
  const ccConversionResult result = convert(sourceStart, sourceEnd, flags, [&](uint32_t cp) {
    if (cp <= 0xFFFF) {
      if (target >= targetEnd) return false;
      *target++ = static_cast<uint16_t>(cp);
      return true;
    }
    // A pair is written only when both units fit; otherwise nothing is written for this code
    // point.
    if (targetEnd - target < 2) return false;
    // Example: U+1F600 less 0x10000 is 0xF600, whose top ten bits give 0xD83D and low ten bits
    // give 0xDE00.
    cp -= 0x10000;
    *target++ = static_cast<uint16_t>(0xD800 + (cp >> 10));
    *target++ = static_cast<uint16_t>(0xDC00 + (cp & 0x3FF));
    return true;
  });
  *targetStart = target;
  return result;
}

ccConversionResult ccConvertUTF8toUTF32(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                        uint32_t** targetStart, uint32_t* targetEnd,
                                        ccConversionFlags flags) {
  uint32_t* target = *targetStart;
  const ccConversionResult result = convert(sourceStart, sourceEnd, flags, [&](uint32_t cp) {
    if (target >= targetEnd) return false;
    *target++ = cp;
    return true;
  });
  *targetStart = target;
  return result;
}

bool ConvertUTF8toWide(unsigned width, const std::string& source, char*& resultPtr,
                       const unsigned char*& errorPtr) {
  const unsigned char* begin = reinterpret_cast<const unsigned char*>(source.data());
  const unsigned char* end = begin + source.size();
  const unsigned char* position = begin;
  ccConversionResult result = ccConversionOK;
  switch (width) {
    case 1:
      if (!ccIsLegalUTF8String(&position, end)) {
        errorPtr = position;
        return false;
      }
      // Width 1 copies the validated bytes unchanged, one byte per input byte.
      std::memcpy(resultPtr, source.data(), source.size());
      resultPtr += source.size();
      return true;
    case 2: {
      // One unit per input byte is always enough room.
      uint16_t* target = reinterpret_cast<uint16_t*>(resultPtr);
      result = ccConvertUTF8toUTF16(&position, end, &target, target + source.size(), ccStrictConversion);
      // resultPtr moves only on success; on failure it stays where the caller put it.
      if (result == ccConversionOK) resultPtr = reinterpret_cast<char*>(target);
      break;
    }
    case 4: {
      uint32_t* target = reinterpret_cast<uint32_t*>(resultPtr);
      // Every code point uses at least one input byte and yields one 32-bit unit, so source.size()
      // units always suffice.
      result = ccConvertUTF8toUTF32(&position, end, &target, target + source.size(), ccStrictConversion);
      if (result == ccConversionOK) resultPtr = reinterpret_cast<char*>(target);
      break;
    }
    default:
      ccFatal("ConvertUTF8toWide", "WideCharWidth == 1 || WideCharWidth == 2 || WideCharWidth == 4");
  }
  // With the target sized at one unit per byte, an exhausted target can only mean a broken
  // invariant, so it is fatal rather than a conversion failure.
  if (result == ccTargetExhausted) ccFatal("ConvertUTF8toWide", "ConvertUTF8toUTFXX exhausted target buffer");
  if (result != ccConversionOK) {
    errorPtr = position;
    return false;
  }
  return true;
}

uint16_t* ccUTF8ToUTF16(const char* text, int* outLength) {
  if (!text) return nullptr;
  const size_t length = std::strlen(text);
  // Value-initialised with one spare unit, so the terminator is already in place after the
  // converted units. length + 1 also covers the worst case of one unit per byte.
  uint16_t* units = new uint16_t[length + 1]();
  char* write = reinterpret_cast<char*>(units);
  // Empty text skips conversion and returns a lone terminator, with outLength 0.
  if (length > 0) {
    const unsigned char* error = nullptr;
    if (!ConvertUTF8toWide(2, std::string(text, length), write, error)) {
      delete[] units;
      return nullptr;
    }
  }
  // ConvertUTF8toWide advanced write past the output, so the difference is the count of units
  // written.
  if (outLength) *outLength = static_cast<int>(reinterpret_cast<uint16_t*>(write) - units);
  return units;
}

// Counts units up to the first zero; text is read without a null check.
int ccUTF16Length(const uint16_t* text) {
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

std::vector<uint16_t> ccUTF16ToVector(const uint16_t* text) {
  return std::vector<uint16_t>(text, text + ccUTF16Length(text));
}

// Each unit is tested alone: ASCII tab to carriage return, space, next-line, no-break space, and
// the listed Unicode spaces and line/paragraph separators. Surrogate halves never count.
bool ccUTF16IsWhitespace(uint16_t unit) {
  return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
         (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
         unit == 0x205F || unit == 0x3000;
}

// Only the tail is scanned, so inner whitespace stays; text made only of whitespace becomes empty.
void ccUTF16TrimTrailingWhitespace(std::vector<uint16_t>& text) {
  size_t keep = text.size();
  while (keep > 0 && ccUTF16IsWhitespace(text[keep - 1])) --keep;
  text.resize(keep);
}

// Scans backwards; an empty vector, or one holding only c, gives -1.
int ccUTF16FindLastNotChar(const std::vector<uint16_t>& text, uint16_t c) {
  for (int i = static_cast<int>(text.size()) - 1; i >= 0; --i) {
    if (text[i] != c) return i;
  }
  return -1;
}

}  // namespace canvas
