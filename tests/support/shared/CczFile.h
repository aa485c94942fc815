// The engine's compressed texture container ("CCZ!" plain, "CCZp" enciphered with the asset key
// set in the engine), made for tests and fuzz seeds; odd header fields make damaged ones.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// Four bytes, most significant first.
std::string be32(std::uint32_t v);

// A container around raw: signature "CCZ" + kind, compression type, version, a reserved word,
// raw's length and its zlib stream. With encipher, everything after the 12-byte header is
// enciphered with the engine's current key.
std::string cczFile(const std::string& raw, char kind = '!', std::uint16_t version = 0,
                    std::uint16_t compression = 0, bool encipher = false);

}  // namespace testsupport
