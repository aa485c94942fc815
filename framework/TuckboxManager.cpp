// The service manager: start-up, app questions, notification switches and shared records.
#include "framework/TuckboxManager.h"

#include <cmath>
#include <cstdio>

#include "framework/FrameworkBundle.h"
#include "framework/FrameworkNotifications.h"
#include "framework/RemoteConfigManager.h"
#include "framework/SharedKeychainStore.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/Printable.h"
#include "host/foundation/UserDefaults.h"
#include "host/services/Analytics.h"
#include "host/ui/Application.h"

namespace {

// The first three keys name records in SharedKeychainStore, which the family's apps share; the
// last is a per-app user-defaults key that limits this app to one count.
const char kExistingUserKey[] = "kIsExistingQuillfenPortfolioUser";
const char kTermsAcceptedKey[] = "kTermsHaveBeenAccepted";
const char kAppsRegisteredKey[] = "kNumberOfAppsRegistered_Prod";
const char kDidRegisterDefaultsKey[] = "didRegisterForNotifications";

struct BundleCategory {
  const char* ending;
  const char* category;
};
// The family's apps by the third piece of their bundle identifiers.
const BundleCategory kCategories[] = {
    {"unicornsalon", "moonbramble"}, {"mermaidspa", "moonbramble"},  {"fairybakery", "moonbramble"},
    {"pizzachef", "plumcrest"},      {"cupcakecafe", "plumcrest"},   {"icecreamtruck", "plumcrest"},
    {"pawclinic", "larkmoor"},       {"ponystable", "larkmoor"},     {"kittyrescue", "larkmoor"},
    {"dinodig", "mudwhistle"},       {"monstertrucks", "mudwhistle"}, {"farmtractor", "mudwhistle"},
    {"beardbarber", "shaving"},      {"yetishave", "shaving"},
};
// Two of these endings are absent from kCategories, so for "santashave" isShavingApp answers true
// while getDuzoveBundleType answers nothing.
const char* const kShavingEndings[] = {"beardbarber", "yetishave", "santashave", "monstershave"};

// For {"a", "b"} this gives ["a", "b"]; an empty list gives "[]".
std::string describeList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", \"" : "\"") + items[i] + "\"";
  return out + "]";
}


}  // namespace

// A function-local static is created once, on the first call, and the language makes that
// initialisation thread-safe; later calls return the same instance.
std::shared_ptr<TuckboxManager> TuckboxManager::shared() {
  static std::shared_ptr<TuckboxManager> instance = std::make_shared<TuckboxManager>();
  return instance;
}

// Reads the device idiom, the framework bundle path and the application's delegate at
// construction, so these reflect the moment shared() is first called.
TuckboxManager::TuckboxManager()
    : isIpad(host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet),
      frameworkBundle(FrameworkBundle::path()),
      appDelegate(host::Application::shared()->delegate().object()) {
  if (frameworkBundle.empty()) host::consolePrint("TuckboxManager: the framework bundle is missing");
}

void TuckboxManager::setup() {
  host::consolePrint("TuckboxManager - doSetup", host::LogLevel::Debug);
  host::consolePrint("", host::LogLevel::Debug);
  host::Analytics::shared().configure();
  RemoteConfigManager::shared()->setupRemoteConfig();

  // Observers and the timer hold the manager weakly; it is the process's shared instance.
  std::weak_ptr<host::Object> weak = weak_from_this();
  // weak_from_this needs the manager to be owned by a shared_ptr, which shared() provides. The
  // observers are registered by selector name, so these names must match the handler methods.
  if (auto self = weak.lock()) {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    center.addObserver(self, "widgetStatusUpdatedNotificationReceived:", WidgetStatusUpdatedNotification());
    center.addObserver(self, "GDPRAcceptedNotificationReceived:", GDPRAcceptedNotification());
  }

  // Running the countdown once before the timer starts gives the text at once, rather than only
  // after the first one-second tick.
  updateWidgetCountdown();
  // A repeating one-second timer whose closure holds only the weak pointer; it casts the
  // host::Object back to TuckboxManager to reach the method.
  widgetTimer = host::RunLoop::main().addTimer(1.0, true, [weak] {
    if (auto manager = weak.lock()) static_cast<TuckboxManager&>(*manager).updateWidgetCountdown();
  });

  // Written on every setup, so once any app of the family has run setup, the shared record says
  // the player is an existing user.
  SharedKeychainStore::setBool(kExistingUserKey, true);
  host::UserDefaults::standard().synchronize();
}

void TuckboxManager::testFunction() {
  host::consolePrint("TuckboxManager - testFunction", host::LogLevel::Debug);
}

std::string TuckboxManager::getDuzoveAdvertMode() const {
  return RemoteConfigManager::shared()->configDuzoveQFSlideAdvertMode;
}

std::optional<std::string> TuckboxManager::bundleIdentifierEnding() {
  std::string identifier = host::Bundle::infoValue("CFBundleIdentifier").stringValue();
  std::vector<std::string> pieces;
  std::string piece;
  // The appended "." flushes the last piece, and empty pieces are skipped. For example,
  // "com.studio.pizzachef" gives com, studio, pizzachef and so "pizzachef"; "com..studio.x" gives
  // com, studio, x and so "x".
  for (char c : identifier + ".") {
    if (c != '.') {
      piece += c;
    } else if (!piece.empty()) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (pieces.size() < 3) {
    host::consolePrint("TuckboxManager: the app's bundle identifier \"" + host::printable(identifier) +
                       "\" has no third piece");
    return std::nullopt;
  }
  return pieces[2];
}

std::optional<std::string> TuckboxManager::getDuzoveBundleType() const {
  std::optional<std::string> ending = bundleIdentifierEnding();
  if (!ending) return std::nullopt;
  // An exact match on the third piece: "pizzachef" answers "plumcrest"; an ending not in the table
  // answers nothing.
  for (const BundleCategory& row : kCategories)
    if (*ending == row.ending) return std::string(row.category);
  return std::nullopt;
}

bool TuckboxManager::isShavingApp() const {
  std::optional<std::string> ending = bundleIdentifierEnding();
  if (!ending) return false;
  for (const char* shaving : kShavingEndings)
    if (*ending == shaving) return true;
  return false;
}

bool TuckboxManager::shouldEnableNotifications() const {
  auto config = RemoteConfigManager::shared();
  host::consolePrint(host::printable(describeList(config->notificationsFixedDaysArray)),
                     host::LogLevel::Debug);
  // The list is logged only as a side effect; the answer is the remote switch alone.
  return config->configNotificationsEnabledForSubscribers.value_or(false);
}

bool TuckboxManager::shouldRegisterForNotifications() const { return false; }

std::vector<std::string> TuckboxManager::dayOneNotificationsEnabled() const {
  std::vector<std::string> days = RemoteConfigManager::shared()->notificationsFixedDaysArray;
  host::consolePrint(host::printable(describeList(days)), host::LogLevel::Debug);
  return days;
}

void TuckboxManager::didRegisterForNotifications() { countRegisteredApp(); }

void TuckboxManager::countRegisteredApp() {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  // The per-app defaults flag means the shared count rises once per app, however often
  // registration is reported.
  if (defaults.boolForKey(kDidRegisterDefaultsKey)) return;
  defaults.setBool(kDidRegisterDefaultsKey, true);
  defaults.synchronize();
  host::Value count = SharedKeychainStore::objectForKey(kAppsRegisteredKey);
  host::consolePrint(count.isNil() ? std::string("nil") : std::to_string(count.integerValue()),
                     host::LogLevel::Debug);
  // A stored number is incremented (3 becomes 4); anything else, such as no record, starts the
  // count at 1.
  if (count.isNumber()) {
    SharedKeychainStore::setInteger(kAppsRegisteredKey, count.integerValue() + 1);
    defaults.synchronize();
  } else {
    SharedKeychainStore::setInteger(kAppsRegisteredKey, 1);
  }
}

void TuckboxManager::GDPRAcceptedNotificationReceived(const host::Value&) {
  host::consolePrint("GDPRAcceptedNotificationReceived", host::LogLevel::Debug);
  SharedKeychainStore::setBool(kTermsAcceptedKey, true);
  host::UserDefaults::standard().synchronize();
}

bool TuckboxManager::isUserInEEA() const { return true; }

bool TuckboxManager::isGDPRAccepted() const { return SharedKeychainStore::objectForKey(kTermsAcceptedKey).boolValue(); }

void TuckboxManager::showGDPRPrompt() {}

std::string TuckboxManager::formatCountdown(double seconds) {
  // The seconds are floored, then split. 90061.7 gives 1 day, 1 hour, 1 minute and 1 second, so
  // "1:01:01:01"; 3725 gives "1:02:05"; 59 gives "0:59". The leading unit is unpadded and the rest
  // use two digits.
  std::int64_t total = static_cast<std::int64_t>(std::floor(seconds));
  std::int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
  char text[64];
  if (days > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld:%02lld", static_cast<long long>(days),
                  static_cast<long long>(hours), static_cast<long long>(minutes), static_cast<long long>(secs));
  else if (hours > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(secs));
  return text;
}

void TuckboxManager::updateWidgetCountdown() {
  double now = host::Clock::current().nowSeconds();
  std::optional<double> target = RemoteConfigManager::shared()->configQFWidgetNextAppLaunchTimestamp;
  // With no target in the remote configuration, the previous text stays and nothing is posted.
  if (!target) return;
  double remaining = *target - now;
  // Writes to shared(), which is this same object for the one instance. A target already past
  // shows "Launched!", and the post lets observers of the timer notification redraw.
  shared()->widgetSecondsRemainingString = remaining < 0 ? std::string("Launched!") : formatCountdown(remaining);
  host::NotificationCenter::defaultCenter().post(WidgetTimerUpdatedNotification());
}

void TuckboxManager::widgetStatusUpdatedNotificationReceived(const host::Value&) { updateWidgetCountdown(); }
