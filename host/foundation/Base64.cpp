// The Base64 codec.
#include "host/foundation/Base64.h"

#include <cstdint>

namespace host {
namespace {

// Indexed by a 6-bit value from 0 to 63; valueOf maps each of these characters back to its index.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of an alphabet character, or -1.
int valueOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isWhiteSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  // Each group of three bytes, or a shorter last group, becomes four characters, so 4 bytes
  // reserve (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto at = [&bytes](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
  };
  // Only whole groups of three are taken here: with 5 bytes, the group at 0 is taken, then i = 3
  // and 3 + 2 == 5 ends the loop, leaving a two-byte rest.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
  }
  // One byte left gives 8 bits: two characters, the second with four zero bits below the byte's
  // last two, then "==".
  if (i + 1 == bytes.size()) {
    const std::uint32_t v = at(i) << 16;
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t v = at(i) << 16 | at(i + 1) << 8;
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
  }
  return out;
}

bool base64Decode(std::string_view text, std::string& out, Base64Text mode) {
  out.clear();
  out.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t bits = 0;
  int pending = 0;
  bool padded = false;
  for (unsigned char c : text) {
    // Decoding stops at the first "=", so anything after it is never looked at.
    if (c == '=') {
      padded = true;
      break;
    }
    const int value = valueOf(c);
    if (value < 0) {
      if (mode == Base64Text::Lenient || isWhiteSpace(c)) continue;
      return false;
    }
    // Each character adds 6 bits; after four, the low 24 bits of bits hold three bytes, which the
    // casts to char cut out 8 bits at a time.
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    if (++pending == 4) {
      out += {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
      bits = 0;
      pending = 0;
    }
  }
  if (pending == 0) return true;
  if (!padded && mode == Base64Text::Lenient) return true;  // the unpadded rest is dropped
  // One character before the end or the "=" is rejected in Strict mode, and also in Lenient mode
  // when an "=" was seen.
  if (pending == 1) return false;                           // six bits carry no byte
  // Two characters hold 12 bits, whose top 8 are one byte (bits >> 4); three hold 18 bits, two
  // bytes at >> 10 and >> 2, and the low 2 bits are dropped.
  if (pending == 2) {
    out += static_cast<char>(bits >> 4);
  } else {
    out += {static_cast<char>(bits >> 10), static_cast<char>(bits >> 2)};
  }
  return true;
}

}  // namespace host
