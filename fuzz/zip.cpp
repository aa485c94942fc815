// Fuzz target: one entry of a zip archive, read by the file utilities (skeleton files may come
// zipped).
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/platform/CCFileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzsupport::writeInput(data, size, "input.zip");
  unsigned long length = 0;
  delete[] canvas::CCFileUtils::sharedFileUtils()->getFileDataFromZip(path.c_str(), "skeleton.json", &length);
  return 0;
}
