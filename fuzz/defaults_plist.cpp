// Fuzz target: the settings file (Library/Preferences/defaults.plist), read into the user
// defaults at every start; its values are read with every typed getter and written back.
#include <cstdint>

#include "FuzzSupport.h"
#include "host/foundation/UserDefaults.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzsupport::writeInput(data, size, "defaults.plist");
  host::UserDefaults defaults(path);
  for (const char* key : {"soundDisabled", "treatmentCount", "configTimeStamp", "APP_ID", "a"}) {
    defaults.boolForKey(key);
    defaults.integerForKey(key);
    defaults.doubleForKey(key);
    defaults.stringForKey(key);
  }
  const std::int64_t count = defaults.integerForKey("treatmentCount");
  defaults.setInteger("treatmentCount", count < INT64_MAX ? count + 1 : count);
  defaults.synchronize();
  return 0;
}
