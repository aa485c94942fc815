// Deflating bytes, for the compressed inputs that tests and fuzz seeds are made of.
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

// raw deflated at the best compression; windowBits as zlib takes them: 15 gives a zlib stream,
// 31 a gzip file, -15 a raw deflate stream.
std::string deflated(const std::string& raw, int windowBits = 15);

// n zero bytes deflated the same way, fed in pieces so that a bomb of gigabytes is made without
// ever holding its raw bytes.
std::string deflatedZeros(std::size_t n, int windowBits = 15);

}  // namespace testsupport
