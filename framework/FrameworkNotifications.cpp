// Notification names, one definition each.
#include "framework/FrameworkNotifications.h"

// Each name is a function returning a function-local static string. It is built on its first call,
// so it is ready even when first used during another file's static initialisation.
#define FRAMEWORK_NOTIFICATION(function, text) \
  const std::string& function() {              \
    static const std::string name(text);       \
    return name;                               \
  }

// The function names and texts differ: GDPRAcceptedNotification's text keeps the "Notification"
// suffix and the banner names start in lower case. Observers match the text, so it must not
// change.
FRAMEWORK_NOTIFICATION(ParentalGatePassedNotification, "ParentalGatePassed")
FRAMEWORK_NOTIFICATION(ParentalGateCancelledNotification, "ParentalGateCancelled")
FRAMEWORK_NOTIFICATION(GDPRAcceptedNotification, "GDPRAcceptedNotification")
FRAMEWORK_NOTIFICATION(WidgetTimerUpdatedNotification, "WidgetTimerUpdated")
FRAMEWORK_NOTIFICATION(WidgetStatusUpdatedNotification, "WidgetStatusUpdated")
FRAMEWORK_NOTIFICATION(MissingAppIconWasDownloadedNotification, "MissingAppIconWasDownloaded")
FRAMEWORK_NOTIFICATION(ShowBannerAdsNotification, "showBannerAds")
FRAMEWORK_NOTIFICATION(HideBannerAdsNotification, "hideBannerAds")
