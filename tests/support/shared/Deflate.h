// Deflating bytes whole, for the compressed inputs that tests and fuzz seeds are made of.
#pragma once

#include <string>

namespace testsupport {

// raw deflated at the best compression; windowBits as zlib takes them: 15 gives a zlib stream,
// 31 a gzip file, -15 a raw deflate stream.
std::string deflated(const std::string& raw, int windowBits = 15);

}  // namespace testsupport
