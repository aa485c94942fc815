// Base64 (RFC 4648 standard alphabet, "=" padding): the one codec of the program. The property
// lists and the keychain file store data with it; the engine's decoder of data embedded in assets
// (ccBase64Decode) is a thin call on it.
#pragma once

#include <string>
#include <string_view>

namespace host {

enum class Base64Text {
  // White space is skipped; any other byte outside the alphabet fails the decode; a last group
  // without "=" still gives its bytes.
  Strict,
  // Every byte outside the alphabet is skipped; a last group without "=" is dropped.
  Lenient,
};

std::string base64Encode(std::string_view bytes);

// Decodes up to the first "=" (or the end). False for a bad byte (Strict) or a single character
// left over where a byte needs two; out then holds what was decoded before that point.
bool base64Decode(std::string_view text, std::string& out, Base64Text mode = Base64Text::Strict);

}  // namespace host
