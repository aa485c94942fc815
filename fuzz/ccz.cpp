// Fuzz target: the compressed texture containers "CCZ!" and enciphered "CCZp", inflated and then
// loaded as the PVR texture they hold.
#include <cstdlib>

#include "TextureTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startTextureTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzsupport::writeInput(data, size, "alone.ccz");
  unsigned char* out = nullptr;
  if (canvas::ccInflateCCZFile(path.c_str(), &out) >= 0) std::free(out);
  return fuzzsupport::fuzzTextureFile(data, size, "input.pvr.ccz");
}
