// The reading of the application's notification store (Library/LocalNotifications.json): the
// icon badge number and the scheduled local notifications. The file lives in the app's home,
// where anything may have been put in its place, so the reader takes only a regular file of a
// bounded size, bounded nesting and the right kinds in every field; anything else is a bad file,
// logged in one line, kept aside and read as an empty store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/ui/LocalNotification.h"

namespace host {

struct LocalNotificationStore {
  // Far above a real store (a badge and a few reminders of a few hundred bytes each).
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  // A good store nests three levels (the store, its list, an item).
  static constexpr std::size_t kMaxDepth = 8;

  std::int64_t badge = 0;
  std::vector<LocalNotification> scheduled;

  // Parses the store's JSON text. False, with the reason in why and out left empty, when the
  // text is no JSON, nests too deep or has a field of the wrong kind (an absent field keeps its
  // default).
  static bool parse(const std::string& text, LocalNotificationStore& out, std::string& why);
  // Reads the file: an empty store when it is missing; an empty store and one log line (once for
  // each content, however often it is read) when it is not a regular file, too large or bad, whose
  // content is then kept beside it before a save replaces it (keepUnreadableStore).
  static LocalNotificationStore read(const std::string& path);
};

}  // namespace host
