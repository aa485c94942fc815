// Base64 decoding for the engine: thin calls on the host codec.
#include "engine/base/ccBase64.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "host/foundation/Base64.h"

namespace canvas {

int ccBase64DecodeInto(const void* text, unsigned int length, unsigned char* buffer,
                       unsigned int* outLength) {
  // The lenient form: bytes outside the alphabet are skipped, an unpadded rest is dropped.
  std::string bytes;
  const bool decoded = host::base64Decode(std::string_view(static_cast<const char*>(text), length), bytes,
                                          host::Base64Text::Lenient);
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  if (outLength != nullptr) *outLength = static_cast<unsigned int>(bytes.size());
  return decoded ? 0 : 1;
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
