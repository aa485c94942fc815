// Fuzz target: the settings store's legacy file "UserDefault.xml", whose keys move into the
// user defaults on their first read.
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/support/CCUserSettings.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/UserDefaults.h"

namespace {
const char* const kKeys[] = {"soundDisabled", "treatmentCount", "lastDogName", "hasPlayedBefore", "a"};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  host::AppHome::setRoot(fuzzsupport::scratchDir() + "/home");
  std::filesystem::create_directories(host::AppHome::cachesPath());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::writeInput(data, size, "home/Library/Caches/UserDefault.xml");
  // A store reads the legacy file once: each input gets a store of its own, as a start would.
  canvas::CCUserSettings::purgeSharedUserSettings();
  canvas::CCUserSettings* settings = canvas::CCUserSettings::sharedUserSettings();
  settings->boolForKey(kKeys[0]);
  settings->integerForKey(kKeys[1]);
  settings->stringForKey(kKeys[2]);
  settings->boolForKey(kKeys[3], true);
  settings->stringForKey(kKeys[4], "none");
  // The next input starts from the legacy file again.
  for (const char* key : kKeys) host::UserDefaults::standard().removeObjectForKey(key);
  fuzzsupport::drain();
  return 0;
}
