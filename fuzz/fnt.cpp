// Fuzz target: bitmap-font description files.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/label_nodes/CCBMFontConfiguration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The configuration is read from a path, so the input is written to a file first.
  const std::string path = fuzzsupport::writeInput(data, size, "input.fnt");
  if (canvas::CCBMFontConfiguration* config = canvas::CCBMFontConfiguration::create(path.c_str())) {
    // Held by retain while its characters are looked up, and released before drain pops the pool.
    config->retain();
    for (unsigned int c : *config->getCharacterSet()) config->definitionForChar(c);
    config->release();
  }
  // drain runs even when create fails, so whatever the attempt left is cleared before the next
  // input.
  fuzzsupport::drain();
  return 0;
}
