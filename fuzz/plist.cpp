// Fuzz target: property lists (sprite sheets, particle lists, configuration), read by the host's
// reader and turned into engine containers by the file utilities.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/platform/CCFileUtils.h"
#include "host/foundation/PlistValue.h"
#include "host/foundation/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::PlistValue value;
  if (host::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), value))
    host::PropertyList::serialize(value);
  const std::string path = fuzzsupport::writeInput(data, size, "input.plist");
  canvas::CCFileUtils* files = canvas::CCFileUtils::sharedFileUtils();
  if (canvas::CCDictionary* dictionary = files->createCCDictionaryWithContentsOfFile(path))
    dictionary->release();
  if (canvas::CCArray* array = files->createCCArrayWithContentsOfFile(path)) array->release();
  fuzzsupport::drain();
  return 0;
}
