// Streaming deflate through zlib: one loop for whole buffers and for repeated pieces.
#include "Deflate.h"

#include <zlib.h>

#include <algorithm>

namespace testsupport {

namespace {

// Deflates `total` bytes taken from `piece` over and over (piece.size() at a time).
std::string deflateRepeated(const std::string& piece, std::size_t total, int windowBits) {
  z_stream s{};
  if (deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::string();
  std::string out;
  char buffer[1 << 16];
  std::size_t left = total;
  int flush = Z_NO_FLUSH;
  do {
    const std::size_t take = std::min(left, piece.size());
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    s.avail_in = static_cast<uInt>(take);
    left -= take;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      s.next_out = reinterpret_cast<Bytef*>(buffer);
      s.avail_out = sizeof buffer;
      deflate(&s, flush);
      out.append(buffer, sizeof buffer - s.avail_out);
    } while (s.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&s);
  return out;
}

}  // namespace

std::string deflated(const std::string& raw, int windowBits) {
  return deflateRepeated(raw, raw.size(), windowBits);
}

std::string deflatedZeros(std::size_t n, int windowBits) {
  return deflateRepeated(std::string(1 << 20, '\0'), n, windowBits);
}

}  // namespace testsupport
