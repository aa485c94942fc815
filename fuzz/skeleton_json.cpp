// Fuzz target: skeleton JSON documents, through the runtime's JSON parser and skeleton reader,
// then posed with every animation they hold.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "RigFuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // zero-terminated
  rigJsonDispose(rigJsonCreate(text.c_str()));
  fuzzsupport::readAndPoseSkeleton(rigSkeletonJsonReadSkeletonData, text.c_str());
  return 0;
}
