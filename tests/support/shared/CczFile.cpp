// Making compressed texture containers.
#include "CczFile.h"

#include <cstring>
#include <vector>

#include "Deflate.h"
#include "engine/support/ZipUtils.h"

namespace testsupport {

// For example, be32(0x01020304) gives the bytes 01 02 03 04.
std::string be32(std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

std::string cczFile(const std::string& raw, char kind, std::uint16_t version, std::uint16_t compression,
                    bool encipher) {
  // Bytes 0-3 are the signature, 4-5 the compression and 6-7 the version, both high byte first.
  // Bytes 8-11 are the zero reserved word, 12-15 the raw length, and the zlib stream follows.
  std::string file = std::string("CCZ") + kind;
  file += char(compression >> 8), file += char(compression);
  file += char(version >> 8), file += char(version);
  file += be32(0) + be32(static_cast<std::uint32_t>(raw.size())) + deflated(raw, 15);
  if (encipher) {
    // Only whole words are enciphered, starting with the length word. For a 31-byte file,
    // (31-12)/4 = 4 words change, and the last 3 bytes stay plain.
    std::vector<std::uint32_t> words((file.size() - 12) / 4);
    std::memcpy(words.data(), file.data() + 12, words.size() * 4);
    canvas::ccDecipherCCZWords(words.data(), words.size());  // the keystream works both ways
    std::memcpy(file.data() + 12, words.data(), words.size() * 4);
  }
  return file;
}

}  // namespace testsupport
