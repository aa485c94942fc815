// The names of the notifications the framework posts and observes on the platform's default
// notification centre. Every poster and observer uses these constants, never its own copy of
// the text; the app spells "ParentalGatePassed" itself, so that name is part of its interface.
#pragma once

#include <string>

// Each is created on first use.
const std::string& ParentalGatePassedNotification();
// Posted by a gate the app asked for when it closes without a pass (object: that gate).
const std::string& ParentalGateCancelledNotification();
const std::string& GDPRAcceptedNotification();
const std::string& WidgetTimerUpdatedNotification();
const std::string& WidgetStatusUpdatedNotification();
const std::string& MissingAppIconWasDownloadedNotification();
const std::string& ShowBannerAdsNotification();
const std::string& HideBannerAdsNotification();
