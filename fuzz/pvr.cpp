// Fuzz target: PVR textures (versions 2 and 3) read and uploaded by the texture cache.
#include "TextureTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::startTextureTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzsupport::fuzzTextureFile(data, size, "input.pvr");
}
