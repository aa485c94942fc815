// Escaping and cutting outside text for log lines and error messages.
#include "host/foundation/Printable.h"

#include <cstdint>
#include <cstdio>

namespace host {
namespace {

// The length of the well-formed UTF-8 sequence at s[0] (shortest form, no surrogates, at most
// U+10FFFF) and its code point; 0 when the bytes there are not one.
std::size_t decode(std::string_view s, char32_t& code) {
  // Bytes are read as unsigned so that the range checks below compare values from 0 to 255.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  char32_t lowest;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    // F5 to FF never start a sequence, nor do the continuation bytes 80 to BF; the else branch
    // returns 0 for these.
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off at the end of the text is rejected, so its bytes are escaped one by one.
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  // This rejects overlong forms (E0 80 80 decodes to 0, below 0x800), code points above 0x10FFFF
  // (F4 90 80 80), and surrogates (ED A0 80 gives 0xD800).
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// These are the C1 controls, zero-width characters, direction marks and embeddings, line and
// paragraph separators, invisible operators and the byte-order mark. They print as nothing or
// reorder the text around them.
bool hidden(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

std::string hex(const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
  std::string out;
  out.reserve(text.size() < limit ? text.size() : limit);
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = decode(text.substr(at), code);
    std::string piece;
    // A byte that starts no valid sequence is escaped by itself, and decoding resumes at the next
    // byte.
    if (length == 0) {
      piece = hex("\\x%02x", static_cast<unsigned char>(text[at]));
    } else if (code == '\n') {
      piece = "\\n";
    } else if (code == '\r') {
      piece = "\\r";
    } else if (code == '\t') {
      piece = "\\t";
    } else if (code < 0x20 || code == 0x7F) {
      piece = hex("\\x%02x", static_cast<unsigned>(code));
    } else if (hidden(code)) {
      piece = hex("\\u%04x", static_cast<unsigned>(code));
    } else {
      piece = text.substr(at, length);
    }
    // limit counts output bytes. A piece that would go over it is dropped whole, so no escape or
    // character is ever split. The suffix is added beyond the limit and counts input bytes: with
    // limit 5, "abcdefg" gives "abcde... (7 bytes in all)".
    if (out.size() + piece.size() > limit) {
      return out + "... (" + std::to_string(text.size()) + " bytes in all)";
    }
    out += piece;
    at += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace host
