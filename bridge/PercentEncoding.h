// Percent-encoding of texts placed in URLs (all but the unreserved
// characters A-Z a-z 0-9 - . _ ~ are encoded).
#pragma once

#include <string>

namespace iOSBridge {

std::string percentEncode(const std::string& text);

}  // namespace iOSBridge
