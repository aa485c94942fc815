// Shows a short text through the desktop's notification service (libnotify, over the session's
// D-Bus). The service is called from a worker thread of the notifier's own, so a service that is
// slow or never answers cannot hold up the game. When none answers, the first failure is logged on
// one line and nothing is shown; later failures are quiet. So too when the system has no room
// for the worker's thread (one line; the next show tries again). Any thread.
#pragma once

#include <string>

namespace host {

class DesktopNotifier {
 public:
  // Hands the notification to the worker and returns at once.
  static void show(const std::string& title, const std::string& body);
  // Blocks until every notification handed over so far has been answered or refused (tests).
  static void waitUntilIdle();
};

}  // namespace host
