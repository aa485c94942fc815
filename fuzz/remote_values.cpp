// Fuzz target: remote values, a property list in the app's home that a fetch activates; the
// framework's remote-configuration manager then reads every key it knows from them (its
// catalogue, lists, flags, numbers and addresses). Nothing reaches the network.
#include <cstdint>

#include "FuzzSupport.h"
#include "framework/RemoteConfigManager.h"
#include "host/foundation/RunLoop.h"
#include "host/net/Fetch.h"
#include "host/services/RemoteConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  host::setFetchTransfer([](const host::FetchRequest&) {
    host::FetchResponse refused;
    refused.error = "no network while fuzzing";
    return refused;
  });
  host::RemoteConfig::shared().setRemoteValuesPath(fuzzsupport::scratchDir() + "/RemoteConfig.plist");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::writeInput(data, size, "RemoteConfig.plist");
  host::RemoteConfig& client = host::RemoteConfig::shared();
  client.setActiveValues({});
  client.fetchAndActivate(nullptr);
  host::RunLoop::main().waitForBackground();
  RemoteConfigManager manager;
  manager.remoteConfig = &client;
  manager.updateConfigValues();
  manager.getTuckboxItemsArray();
  host::RunLoop::main().waitForBackground();  // the icon download, refused
  while (host::RunLoop::main().runOnce() > 0) {
  }
  return 0;
}
