// The application's badge number and local-notification schedule, stored as JSON.
#include "host/ui/Application.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Log.h"
#include "host/ui/LocalNotificationStore.h"

namespace host {

std::shared_ptr<Application> Application::shared() {
  static std::shared_ptr<Application> app = std::make_shared<Application>();
  return app;
}

std::string Application::storePath() { return AppHome::root() + "/Library/LocalNotifications.json"; }

std::string Application::defaultTimeZoneName() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? std::string(tz + 1) : std::string(tz);
  std::error_code ec;
  std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    std::string s = target.string();
    const std::string marker = "zoneinfo/";
    if (auto at = s.find(marker); at != std::string::npos) return s.substr(at + marker.size());
  }
  return "UTC";
}

bool Application::holdsUnsaved() const { return unsaved_ && unsaved_->path == storePath(); }

Application::Store Application::load() const {
  if (holdsUnsaved()) return unsaved_->store;
  LocalNotificationStore file = LocalNotificationStore::read(storePath());
  Store store;
  store.badge = file.badge;
  store.scheduled = std::move(file.scheduled);
  return store;
}

bool Application::save(const Store& store) const {
  nlohmann::json doc;
  doc["applicationIconBadgeNumber"] = store.badge;
  doc["scheduledLocalNotifications"] = nlohmann::json::array();
  for (const LocalNotification& n : store.scheduled) {
    doc["scheduledLocalNotifications"].push_back({{"fireDate", n.fireDate},
                                                  {"timeZone", n.timeZone},
                                                  {"repeatInterval", n.repeatInterval},
                                                  {"applicationIconBadgeNumber", n.applicationIconBadgeNumber},
                                                  {"alertBody", n.alertBody}});
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(storePath()).parent_path(), ec);
  // Replacement characters keep a text that is not UTF-8 from failing the whole store.
  const std::string path = storePath();
  if (writeFileAtomically(path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                          nullptr, LinkPolicy::ThroughToOwnFile)) {
    unsaved_.reset();
    return true;
  }
  // What the file still holds is out of date (a reminder taken or cancelled would come back):
  // the store in memory is the one read until a save succeeds.
  unsaved_ = Unsaved{path, store};
  return false;
}

std::int64_t Application::applicationIconBadgeNumber() const { return load().badge; }

bool Application::setApplicationIconBadgeNumber(std::int64_t number) {
  Store store = load();
  // Every return to the front clears the badge and the schedule: when there is nothing to
  // change, the store is not written again (each write waits for the disk).
  if (store.badge == number && !holdsUnsaved()) return true;
  store.badge = number;
  return save(store);
}

bool Application::scheduleLocalNotification(const LocalNotification& notification) {
  Store store = load();
  store.scheduled.push_back(notification);
  return save(store);
}

std::vector<LocalNotification> Application::scheduledLocalNotifications() const { return load().scheduled; }

std::vector<LocalNotification> Application::takeDueLocalNotifications(double now) {
  Store store = load();
  std::vector<LocalNotification> due;
  std::vector<LocalNotification> later;
  for (const LocalNotification& n : store.scheduled) (n.fireDate <= now ? due : later).push_back(n);
  if (due.empty()) return due;
  store.scheduled = std::move(later);
  save(store);
  std::stable_sort(due.begin(), due.end(),
                   [](const LocalNotification& a, const LocalNotification& b) { return a.fireDate < b.fireDate; });
  return due;
}

bool Application::cancelAllLocalNotifications() {
  Store store = load();
  if (store.scheduled.empty() && !holdsUnsaved()) return true;
  store.scheduled.clear();
  return save(store);
}

void Application::registerUserNotificationSettings(unsigned types) {
  registeredTypes_ = types;
  logWrite("Application: registered for notification types " + std::to_string(types) + "\n");
}

}  // namespace host
