// Percent-encoding.
#include "host/foundation/PercentEncoding.h"

#include <cctype>

namespace host {

std::string percentEncode(const std::string& text, const std::string& keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Bytes are read as unsigned so that c >> 4 picks a valid hex digit. A space becomes "%20" and
  // byte 0xC3 becomes "%C3". Characters listed in keep, such as "/", pass through unchanged.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
        keep.find(char(c)) != std::string::npos) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace host
