// The platform's user-notification centre, as far as the app asks it: the current notification
// settings, answered later on the background queue (not on the caller's thread, as on the
// platform). The app is authorised once it has registered for any notification type through the
// application object, and has not been asked before that.
#pragma once

#include <functional>

namespace host {

class UserNotificationCenter {
 public:
  enum class AuthorizationStatus { NotDetermined, Denied, Authorized };
  using SettingsCompletion = std::function<void(AuthorizationStatus status)>;

  // Reads the settings now (main thread) and answers on the background queue.
  static void getNotificationSettings(SettingsCompletion completion);
};

}  // namespace host
