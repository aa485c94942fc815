// The promoted message's state and when it is due.
#include "promo/QFPushNotification.h"

#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCUserSettings.h"
#include "promo/QFSingleton.h"

using namespace canvas;

namespace {

// The seven keys written by save. load reads six of them back.
const char kLocalAppIdKey[] = "QFPushNotificationLocalAppId";
const char kPushTypeKey[] = "QFPushNotificationPushType";
const char kHasBeenViewedKey[] = "QFPushNotificationHasBeenViewed";
const char kConfigReadyKey[] = "QFPushNotificationPushConfigIsReady";
const char kImageReadyKey[] = "QFPushNotificationPushImageIsReady";
const char kFetchImmediatelyKey[] = "QFPushNotificationFetchPushDataImmediately";
const char kShowOnSceneChangeKey[] = "QFPushNotificationShowPushOnNextSceneChange";

QFPushNotification* sharedMessage = nullptr;  // retained until the end of a run (QFSingleton.h)

// A null type matches no name.
bool typeIs(CCString* type, const char* name) { return type && type->text() == name; }

}  // namespace

QFPushNotification* QFPushNotification::sharedInstance() { return qf::sharedInstanceOf(sharedMessage); }

QFPushNotification::~QFPushNotification() {
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  if (localAppId) localAppId->release();
  if (pushType) pushType->release();
}

bool QFPushNotification::init() {
  if (!CCNode::init()) return false;
  load();
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(QFPushNotification::onPushImage), "GOT_PUSH_IMAGE", nullptr);
  return true;
}

void QFPushNotification::save() {
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // A null string is stored as "", so load gives back an empty string object, not null.
  settings->setStringForKey(kLocalAppIdKey, localAppId ? localAppId->text() : "");
  settings->setStringForKey(kPushTypeKey, pushType ? pushType->text() : "");
  settings->setBoolForKey(kHasBeenViewedKey, hasBeenViewed);
  settings->setBoolForKey(kConfigReadyKey, pushConfigIsReady);
  settings->setBoolForKey(kImageReadyKey, pushImageIsReady);
  settings->setBoolForKey(kFetchImmediatelyKey, fetchPushDataImmediately);
  settings->setBoolForKey(kShowOnSceneChangeKey, showPushOnNextSceneChange);
  settings->synchronize();
}

void QFPushNotification::load() {
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // setRetained takes its own retain on each new string.
  setLocalAppId(CCString::create(settings->stringForKey(kLocalAppIdKey, "")));
  setPushType(CCString::create(settings->stringForKey(kPushTypeKey, "")));
  hasBeenViewed = settings->boolForKey(kHasBeenViewedKey, false);
  pushConfigIsReady = settings->boolForKey(kConfigReadyKey, false);
  pushImageIsReady = settings->boolForKey(kImageReadyKey, false);
  // save writes this flag, but load never restores it, so each run starts with it false.
  fetchPushDataImmediately = false;
  showPushOnNextSceneChange = settings->boolForKey(kShowOnSceneChangeKey, false);
}

void QFPushNotification::onPushImage(CCObject*) {
  // Saved at once, so a later launch also sees the image as ready.
  pushImageIsReady = true;
  save();
}

bool QFPushNotification::isReadyToBeShown() { return pushConfigIsReady && pushImageIsReady; }

bool QFPushNotification::shouldShowNow() {
  // A viewed message never shows again.
  if (hasBeenViewed) return false;
  if (typeIs(pushType, "APP_LAUNCHED_TYPE") || typeIs(pushType, "APP_BACKGROUNDED_TYPE")) {
    // Only the launched and backgrounded types show at once, and only when the config and image
    // are both ready and the message is not deferred.
    if (pushConfigIsReady && pushImageIsReady && !showPushOnNextSceneChange) return true;
    // A backgrounded message that is not ready is deferred to the next scene change and saved. A
    // launched one that is not ready returns false and saves nothing.
    if (typeIs(pushType, "APP_BACKGROUNDED_TYPE")) {
      // Once this flag is set, these types keep returning false, even when both parts are ready,
      // until setShowPushOnNextSceneChange(false).
      showPushOnNextSceneChange = true;
      save();
    }
    return false;
  }
  // An active-type message is always deferred, never shown at once. Any other type, including "",
  // returns false without saving.
  if (typeIs(pushType, "APP_ACTIVE_TYPE")) {
    showPushOnNextSceneChange = true;
    save();
  }
  return false;
}
