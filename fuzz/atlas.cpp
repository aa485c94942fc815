// Fuzz target: texture atlas text files of the skeletal-animation runtime.
#include <cstdint>

#include "FuzzSupport.h"
#include "RigFuzzKit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs longer than 0x7FFFFFF bytes are skipped, so the length always fits the int that the
  // reader takes.
  if (size > 0x7FFFFFF) return 0;
  RigAtlas* atlas = rigAtlasRead(reinterpret_cast<const char*>(data), static_cast<int>(size), "pages");
  if (atlas) {
    // Walks the linked list of regions until null and looks each one up again by its name.
    for (const RigAtlasRegion* region = atlas->regions; region; region = region->next)
      rigAtlasFindRegion(atlas, region->name);
    rigAtlasDispose(atlas);
  }
  return 0;
}
