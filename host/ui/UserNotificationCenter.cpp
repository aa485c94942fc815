// Notification settings from the application's registration.
#include "host/ui/UserNotificationCenter.h"

#include "host/foundation/RunLoop.h"
#include "host/ui/Application.h"

namespace host {

void UserNotificationCenter::getNotificationSettings(SettingsCompletion completion) {
  // Any nonzero registered-types mask counts as Authorized and zero as NotDetermined, so Denied is
  // never returned here.
  AuthorizationStatus status = Application::shared()->registeredNotificationTypes() != 0
                                   ? AuthorizationStatus::Authorized
                                   : AuthorizationStatus::NotDetermined;
  // The status is read on the calling thread and captured by value; an empty completion is
  // skipped.
  RunLoop::main().postBackground([completion, status] {
    if (completion) completion(status);
  });
}

}  // namespace host
