// Fuzz target: gzip and zlib data, inflated in memory (as embedded particle images are) and as
// ".gz" texture files loaded by the texture cache.
#include <cstdlib>

#include "TextureTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startTextureTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char* out = nullptr;
  canvas::ccInflateMemory(data, static_cast<unsigned int>(size), &out);
  std::free(out);
  return fuzzsupport::fuzzTextureFile(data, size, "input.pvr.gz");
}
