// Fuzz target: the application's notification store (Library/LocalNotifications.json), read at
// every start: parsed, then read through the application, which writes it back on a change.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "host/foundation/AppHome.h"
#include "host/ui/Application.h"
#include "host/ui/LocalNotificationStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLogs();
  host::AppHome::setRoot(fuzzsupport::scratchDir() + "/home");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  host::LocalNotificationStore store;
  std::string why;
  host::LocalNotificationStore::parse(text, store, why);
  fuzzsupport::writeInput(data, size, "home/Library/LocalNotifications.json");
  auto app = host::Application::shared();
  app->scheduledLocalNotifications();
  app->setApplicationIconBadgeNumber(app->applicationIconBadgeNumber() + 1);
  return 0;
}
