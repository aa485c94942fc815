// Base64 decoder.
#include "engine/base/ccBase64.h"

#include <cstdint>
#include <new>

namespace canvas {
namespace {

// The value of an alphabet character, or -1.
int alphabetValue(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

int ccBase64DecodeInto(const void* text, unsigned int length, unsigned char* buffer, unsigned int* outLength) {
  const auto* in = static_cast<const unsigned char*>(text);
  uint32_t bits = 0;
  int pending = 0;
  unsigned int written = 0;
  int errors = 0;
  for (unsigned int i = 0; i < length; ++i) {
    if (in[i] == '=') {
      if (pending == 3) {
        buffer[written++] = static_cast<unsigned char>(bits >> 16);
        buffer[written++] = static_cast<unsigned char>(bits >> 8);
      } else if (pending == 2) {
        buffer[written++] = static_cast<unsigned char>(bits >> 10);
      } else if (pending == 1) {
        errors = 1;
      }
      break;
    }
    const int value = alphabetValue(in[i]);
    if (value < 0) continue;
    bits += static_cast<uint32_t>(value);
    if (++pending == 4) {
      buffer[written++] = static_cast<unsigned char>(bits >> 16);
      buffer[written++] = static_cast<unsigned char>(bits >> 8);
      buffer[written++] = static_cast<unsigned char>(bits);
      bits = 0;
      pending = 0;
    } else {
      bits <<= 6;
    }
  }
  // Characters still pending without a "=" are dropped.
  if (outLength != nullptr) *outLength = written;
  return errors;
}

int ccBase64Decode(const void* text, unsigned int length, unsigned char*& out) {
  // Sized in integers: a float product loses precision on very long inputs and could come out
  // smaller than what decoding writes.
  const uint64_t size = static_cast<uint64_t>(length) * 3 / 4 + 1;
  out = new (std::nothrow) unsigned char[size];
  if (out == nullptr) return 0;
  unsigned int written = 0;
  if (ccBase64DecodeInto(text, length, out, &written) != 0) {
    delete[] out;
    out = nullptr;
    return 0;
  }
  return static_cast<int>(written);
}

int ccBase64Decode(const void* text, unsigned int length, unsigned char** out) {
  unsigned char* buffer = nullptr;
  const int written = ccBase64Decode(text, length, buffer);
  if (out != nullptr) {
    *out = buffer;
  } else {
    delete[] buffer;
  }
  return written;
}

}  // namespace canvas
