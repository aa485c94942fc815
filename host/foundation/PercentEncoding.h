// Percent-encoding of texts placed in URLs: every byte but the unreserved characters (A-Z a-z 0-9
// - . _ ~) and those a caller keeps becomes "%XX".
#pragma once

#include <string>

namespace host {

std::string percentEncode(const std::string& text, const std::string& keep = "");

}  // namespace host
