// UTF-8 validation and conversion to UTF-16/UTF-32 units, and the UTF-16 helpers the bitmap-font
// label lays text out with (trimming, whitespace, searching). Strict UTF-8: no overlong forms,
// no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace canvas {

enum ccConversionResult {
  ccConversionOK = 0,
  ccSourceExhausted = 1,  // the input ends inside a sequence
  ccTargetExhausted = 2,  // no room for the whole code point
  ccSourceIllegal = 3,
};

enum ccConversionFlags {
  ccStrictConversion = 0,
  ccLenientConversion = 1,  // surrogate code points become U+FFFD instead of failing
};

// One sequence of 1 to 4 bytes whose length matches its lead byte.
bool ccIsLegalUTF8Sequence(const unsigned char* bytes, int length);
// Walks [*position, end); on false *position is left at the offending sequence.
bool ccIsLegalUTF8String(const unsigned char** position, const unsigned char* end);

// Decode sequence by sequence into the target; both positions report how far they got. On
// ccTargetExhausted and ccSourceIllegal the source is left at the offending sequence.
ccConversionResult ccConvertUTF8toUTF16(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                        uint16_t** targetStart, uint16_t* targetEnd, ccConversionFlags flags);
ccConversionResult ccConvertUTF8toUTF32(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                        uint32_t** targetStart, uint32_t* targetEnd, ccConversionFlags flags);

// Strict conversion of a whole string into units of 1 (validated copy), 2 or 4 bytes written at
// resultPtr, which the caller sizes for at least one unit per input byte. On success resultPtr is
// advanced past the output; on failure errorPtr points at the offending byte and false is
// returned. Any other width is fatal.
bool ConvertUTF8toWide(unsigned width, const std::string& source, char*& resultPtr,
                       const unsigned char*& errorPtr);

// A new 0-terminated UTF-16 array (the caller frees it with delete[]), or null for null or
// invalid text; outLength (optional) receives the units before the terminator.
uint16_t* ccUTF8ToUTF16(const char* text, int* outLength = nullptr);
int ccUTF16Length(const uint16_t* text);
std::vector<uint16_t> ccUTF16ToVector(const uint16_t* text);
bool ccUTF16IsWhitespace(uint16_t unit);
// Erases the run of whitespace at the end, if the last unit is whitespace.
void ccUTF16TrimTrailingWhitespace(std::vector<uint16_t>& text);
// Index of the last unit different from c, or -1.
int ccUTF16FindLastNotChar(const std::vector<uint16_t>& text, uint16_t c);

}  // namespace canvas
