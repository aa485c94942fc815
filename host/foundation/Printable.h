// Text from outside the program (a file, a script, the network, another process) made safe to
// quote in a log line or an error message: it cannot start a line of its own, drive the terminal
// or fill the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// How much of an outside text a log line or an error quotes: bytes of the escaped text, before
// the cut marker.
constexpr std::size_t kPrintableLimit = 512;

// text with every control character escaped and cut after limit bytes:
// - "\n", "\r", "\t" for those three; "\xHH" for the other C0 controls (ESC is "\x1b") and DEL;
// - "\uHHHH" for the C1 controls (U+0080 to U+009F) and for the invisible characters that break
//   or reorder a line or hide themselves: U+200B to U+200F, U+2028 to U+202E, U+2060 to U+206F
//   and the byte-order mark U+FEFF;
// - "\xHH" for each byte that is not part of well-formed UTF-8;
// - every other character, letters of every script included, as it is.
// A text longer than limit once escaped ends after the last whole character or escape that fits,
// followed by "... (N bytes in all)" with the original length.
std::string printable(std::string_view text, std::size_t limit = kPrintableLimit);

}  // namespace host
