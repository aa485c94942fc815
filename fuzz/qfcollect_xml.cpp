// Fuzz target: the cross-promotion XML as the kit's manager reads it from the override copy in
// the writable folder, as the configuration and as a stealth copy, then the panel filled from
// it, the rotations and the stealth swap. Item images are looked for in the (absent) bundle and
// the writable folder; their downloads go to a transfer that answers 404 without a network.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "FuzzSupport.h"
#include "engine/director/CCDirector.h"
#include "engine/layers/CCLayer.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/support/CCUserSettings.h"
#include "extensions/network/CCHttpClient.h"
#include "host/foundation/AppHome.h"
#include "host/net/Fetch.h"
#include "promo/QFCollect.h"
#include "promo/QFSlide.h"

namespace {

void clearTimestamps() {
  canvas::CCUserSettings* settings = canvas::CCUserSettings::sharedUserSettings();
  for (const char* key : {"configTimeStamp", "stealthConfigTimeStamp", "lastUpdateCheckTime", "slideAdCounter"})
    settings->setStringForKey(key, "");
}

// Delivers the (instant) answers of the downloads the input started, so none waits into the next.
void deliverDownloads() {
  auto* client = canvas::extension::CCHttpClient::sharedClient();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (client->getPendingCount() > 0 && std::chrono::steady_clock::now() < limit) {
    client->dispatchResponseCallbacks(0);
    std::this_thread::yield();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  host::AppHome::setRoot(fuzzsupport::scratchDir() + "/home");
  std::filesystem::create_directories(host::AppHome::documentsPath());
  host::setFetchTransfer([](const host::FetchRequest&) {
    host::FetchResponse response;
    response.status = 404;
    response.error = "no network while fuzzing";
    return response;
  });
  fuzzsupport::startOffscreenGL();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string documents = host::AppHome::documentsPath() + "/";
  fuzzsupport::writeInput(data, size, "home/Documents/qfcollect_remote.xml");
  fuzzsupport::writeInput(data, size, "home/Documents/qfcollect_remote_stealth.xml");
  clearTimestamps();

  // A manager of this input's own: its first reading takes the document whatever its timestamp.
  auto* manager = new QFCollect();
  manager->init();
  manager->parseConfig(true);
  manager->swapStealthConfig();
  manager->refreshItems();
  manager->fillPanel();
  QFSlide::sharedInstance()->reload();
  deliverDownloads();

  canvas::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(manager);
  manager->getPanelLayer()->stopAllActions();
  manager->release();
  QFSlide::sharedInstance()->loadItems(nullptr);
  std::filesystem::remove(documents + "qfcollect_remote_stealth.xml");
  fuzzsupport::drain();
  return 0;
}
