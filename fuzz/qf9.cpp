// Fuzz target: enciphered skeleton files (".qf9"), deciphered with the asset key by the runtime's
// file reading and then read as skeleton JSON.
#include <cstdint>

#include <pawclinic/AssetKey.h>

#include "FuzzSupport.h"
#include "RigFuzzKit.h"
#include "engine/support/ZipUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzsupport::writeInput(data, size, "input.qf9");
  fuzzsupport::readAndPoseSkeleton(rigSkeletonJsonReadFile, path.c_str());
  return 0;
}
