// Fuzz target: WEBP images through the host's decoders and the engine's image object.
#include "ImageTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzsupport::fuzzImage(data, size, canvas::kCCImageFormatWEBP);
}
