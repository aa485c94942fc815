// Base64 decoding (RFC 4648 standard alphabet) for data embedded in text files, such as the
// images inside particle definitions. Bytes outside the alphabet (line breaks, spaces) are
// skipped; a "=" ends the input.
#pragma once

namespace canvas {

// Decodes into a new buffer (freed by the caller with delete[]) stored in *out; returns the
// decoded length. On a decoding error *out is null and the result is 0.
int ccBase64Decode(const void* text, unsigned int length, unsigned char** out);
int ccBase64Decode(const void* text, unsigned int length, unsigned char*& out);

// Decodes into a caller's buffer of at least length * 3 / 4 + 1 bytes; returns the number of
// errors (0 or 1: a single character left before "=").
int ccBase64DecodeInto(const void* text, unsigned int length, unsigned char* buffer, unsigned int* outLength);

}  // namespace canvas
