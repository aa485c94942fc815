// Fuzz target: PNG images through the host's decoders and the engine's image object. The chunk
// checksums of each input are put right first, so that mutations reach past libpng's check of
// them into the chunks themselves.
#include <zlib.h>

#include <string>

#include "ImageTarget.h"

namespace {

void fixChunkChecksums(std::string& png) {
  std::size_t at = 8;  // after the signature
  while (at + 12 <= png.size()) {
    const auto byte = [&png](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
    };
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (length > png.size() - at - 12) return;
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string png(reinterpret_cast<const char*>(data), size);
  fixChunkChecksums(png);
  return fuzzsupport::fuzzImage(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(),
                                canvas::kCCImageFormatPNG);
}
