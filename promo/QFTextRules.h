// Which configuration texts may become part of a bundle file name (a section colour, the
// framework's bundle type): a plain word of letters, digits, '_' or '-', at most 64 bytes.
#pragma once

#include <string>

bool isPlainWord(const std::string& text);
