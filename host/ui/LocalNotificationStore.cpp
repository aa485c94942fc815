// Reading the notification store's JSON with every field's kind checked.
#include "host/ui/LocalNotificationStore.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "host/foundation/AtomicFile.h"
#include "host/foundation/JsonText.h"
#include "host/foundation/Printable.h"

namespace host {

namespace {

// Each reader leaves out alone when the field is absent and answers false when it has the wrong
// kind.
bool readInteger(const nlohmann::json& object, const char* key, std::int64_t& out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  // Integers parsed as unsigned are accepted only up to INT64_MAX, so 9223372036854775808 is
  // rejected instead of wrapping when read as int64; floats and other kinds fail.
  if (it->is_number_unsigned()) {
    if (it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
  } else if (!it->is_number_integer()) {
    return false;
  }
  out = it->get<std::int64_t>();
  return true;
}

bool readNumber(const nlohmann::json& object, const char* key, double& out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  // Any number is taken, integers included, and read as a double.
  if (!it->is_number()) return false;
  out = it->get<double>();
  return true;
}

bool readText(const nlohmann::json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool readNotification(const nlohmann::json& item, LocalNotification& note) {
  // Stops at the first field of the wrong kind; absent fields keep LocalNotification's defaults,
  // so an empty object reads as all defaults.
  return item.is_object() && readNumber(item, "fireDate", note.fireDate) &&
         readText(item, "timeZone", note.timeZone) && readInteger(item, "repeatInterval", note.repeatInterval) &&
         readInteger(item, "applicationIconBadgeNumber", note.applicationIconBadgeNumber) &&
         readText(item, "alertBody", note.alertBody);
}

}  // namespace

bool LocalNotificationStore::parse(const std::string& text, LocalNotificationStore& out, std::string& why) {
  // out is emptied first, so every false return leaves it empty.
  out = LocalNotificationStore();
  nlohmann::json doc;
  if (!parseJsonText(text, kMaxDepth, doc, why)) return false;
  if (!doc.is_object()) {
    why = "not a JSON object";
    return false;
  }
  // The result is built aside and moved into out only once every field has passed.
  LocalNotificationStore store;
  if (!readInteger(doc, "applicationIconBadgeNumber", store.badge)) {
    why = "the badge number is not an integer";
    return false;
  }
  // A missing list leaves scheduled empty; a present one must be an array.
  if (auto list = doc.find("scheduledLocalNotifications"); list != doc.end()) {
    if (!list->is_array()) {
      why = "the scheduled notifications are not a list";
      return false;
    }
    for (const nlohmann::json& item : *list) {
      LocalNotification note;
      // One bad item rejects the whole store; no partial list is kept.
      if (!readNotification(item, note)) {
        why = "a scheduled notification has a field of the wrong kind";
        return false;
      }
      store.scheduled.push_back(std::move(note));
    }
  }
  out = std::move(store);
  return true;
}

LocalNotificationStore LocalNotificationStore::read(const std::string& path) {
  LocalNotificationStore store;
  std::string bytes;
  // When readStoreFile answers false, the empty store is returned as it is.
  if (!readStoreFile("Application", path, bytes, kMaxFileBytes)) return store;
  std::string why;
  // Kept aside before a save replaces it, and said once however often the store is read.
  if (!parse(bytes, store, why))
    keepUnreadableStore("Application", path, "is not a notification store (" + printable(why) + ")", &bytes);
  // After a parse failure, store is the empty one parse left, so a bad file reads as an empty
  // store.
  return store;
}

}  // namespace host
