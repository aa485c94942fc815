// Whole-buffer deflate through zlib.
#include "Deflate.h"

#include <zlib.h>

namespace testsupport {

std::string deflated(const std::string& raw, int windowBits) {
  z_stream s{};
  if (deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::string();
  // The bound plus room for a gzip header and trailer: one call finishes the stream.
  std::string out(deflateBound(&s, raw.size()) + 64, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  s.avail_in = static_cast<uInt>(raw.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

}  // namespace testsupport
