// Fuzz target: the keychain's file (Library/Keychain/keychain.json), which the family's other apps
// write too: the items are looked up, the framework's shared records read from them, and an item
// is added and removed, which writes the file back.
#include <cstdint>

#include "FuzzSupport.h"
#include "framework/SharedKeychainStore.h"
#include "host/services/Keychain.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  host::Keychain::shared().setFilePath(fuzzsupport::scratchDir() + "/keychain.json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::writeInput(data, size, "keychain.json");
  host::Keychain& keychain = host::Keychain::shared();
  keychain.dataFor("s", "g", "a");
  SharedKeychainStore::objectForKey("kNumberOfAppsRegistered_Prod");
  SharedKeychainStore::objectForKey("kIsExistingQuillfenPortfolioUser");
  keychain.addOrUpdate({"s", "g", "a", "a", "data"});
  keychain.remove("s", "g", "a");
  return 0;
}
