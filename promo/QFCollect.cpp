// The cross-promotion manager: start-up, notifications, promoted messages, the panel toggle and
// the big-advert rotation.
#include "promo/QFCollect.h"

#include <cstdlib>
#include <ctime>

#include "bridge/IOSWrapper.h"
#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/layers/CCLayer.h"
#include "engine/layers/CCLayerColor.h"
#include "engine/misc/CCRenderTexture.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/support/CCUserSettings.h"
#include "engine/textures/CCTextureCache.h"
#include "extensions/scroll/CCScrollView.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Printable.h"
#include "promo/QFPushNotification.h"
#include "promo/QFSingleton.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// Where the configuration copies would be downloaded from; nothing downloads them.
const char kStorageHost[] = "https://storage.example.invalid/";
// Joined after kStorageHost and filled with the config name from the bridge, so a name "x" gives
// kStorageHost + "qfcollect/config/qfcollect_x.xml"; a missing name gives "qfcollect_.xml".
const char kConfigPattern[] = "qfcollect/config/qfcollect_%s.xml";
const char kStealthConfigPattern[] = "qfcollect/config/qfcollect_%s_stealth.xml";
// Interval of the repeating updateCheckTimer call set up at the end of init.
const float kUpdateCheckInterval = 30;
// Tag of the delayed clear action, so that each new scroll can find and stop the pending one.
const int kScrollingActionTag = 999;
// Looked for on the panel's parent, not on the panel, when the manager is destroyed.
const int kHostActionTag = 5532;

QFCollect* sharedManager = nullptr;  // retained until the end of a run (QFSingleton.h)

// A missing key reads as "", which strtol turns into 0; text with no leading digits also gives 0.
long decimalSetting(const char* key) {
  return std::strtol(CCUserSettings::sharedUserSettings()->stringForKey(key, "").c_str(), nullptr, 10);
}

// The pattern's single %s takes the name; the setters that receive the result keep their own
// reference to it.
CCString* formatted(const char* pattern, const std::string& name) {
  std::string text = std::string(kStorageHost) + pattern;
  return CCString::createWithFormat(text.c_str(), name.c_str());
}

// Null on either side never matches, so an item without an identifier never matches a message
// without one.
bool sameText(CCString* a, CCString* b) { return a && b && a->text() == b->text(); }

}  // namespace

QFCollect* QFCollect::sharedInstance() {
  // Read before the call so that only the call which creates the manager registers the end-of-run
  // hook; later calls just return it.
  const bool making = !sharedManager;
  QFCollect* manager = qf::sharedInstanceOf(sharedManager);
  if (making && manager) {
    // Run before the release at the end of the run: the timer and the panel's scrolling action
    // hold the manager, and the panel holds that action, so the release alone would not end it.
    qf::keepUntilEnd([manager] {
      CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(manager);
      manager->panelLayer->stopAllActions();
    });
  }
  return manager;
}

// Only nulls every member; the manager is set up in init.
QFCollect::QFCollect()
    : panelLayer(nullptr),
      isScrolling(false),
      snapshot(nullptr),
      subscribeTile(nullptr),
      pushSlideUp(nullptr),
      pushMenu(nullptr),
      sections(nullptr),
      configParsed(false),
      configUrl(nullptr),
      stealthConfigUrl(nullptr),
      remoteConfigUrl(nullptr),
      remoteStealthConfigUrl(nullptr),
      slidingAdSection(nullptr),
      menuAdSection(nullptr),
      mode(nullptr),
      spareFlag(false),
      spareFlagOne(false),
      spareFlagTwo(false),
      spareFlagThree(false),
      pushLookupPending(false),
      spareObject(nullptr),
      currentBigAdItem(nullptr),
      bigAdCounter(0),
      backdrop(nullptr),
      topBorder(nullptr),
      closeMenu(nullptr),
      scrollView(nullptr),
      container(nullptr),
      lastContainerHeight(0) {}

QFCollect::~QFCollect() {
  CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  if (panelLayer) {
    if (CCNode* host = panelLayer->getParent()) host->stopActionByTag(kHostActionTag);
    // The panel never entered a scene, so nothing has cleaned it up: its actions (the "get"
    // button's pulse) hold their nodes until stopped.
    panelLayer->cleanup();
    // The delegate is cleared before the release, so the scroll view no longer calls back into the
    // manager being destroyed.
    if (scrollView) scrollView->setDelegate(nullptr);
    panelLayer->release();
  }
  // Every retained member is released in one pass; members that were never set are skipped.
  for (CCObject* member : {static_cast<CCObject*>(snapshot), static_cast<CCObject*>(sections),
                           static_cast<CCObject*>(configUrl), static_cast<CCObject*>(stealthConfigUrl),
                           static_cast<CCObject*>(remoteConfigUrl), static_cast<CCObject*>(remoteStealthConfigUrl),
                           static_cast<CCObject*>(slidingAdSection), static_cast<CCObject*>(menuAdSection),
                           static_cast<CCObject*>(mode), spareObject, static_cast<CCObject*>(currentBigAdItem),
                           static_cast<CCObject*>(container)}) {
    if (member) member->release();
  }
}

bool QFCollect::init() {
  configFileName = "qfcollect.xml";
  panelLayer = CCLayer::create();
  panelLayer->retain();
  sections = new CCArray();
  sections->init();
  CCDirector* director = CCDirector::sharedDirector();
  // Copied once here, so the panel layout uses the visible area as it was when init ran.
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();

  panelLayer->setTouchEnabled(false);
  panelLayer->setVisible(false);
  panelLayer->setIgnoreAnchorPointForPosition(false);
  panelLayer->setAnchorPoint(CCPoint(0.5f, 1));

  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(QFCollect::onSubscribeComplete), "EVENT_SUBSCRIBE_COMPLETE", nullptr);
  center->addObserver(this, callfuncO_selector(QFCollect::onPushNotification), "EVENT_PUSH_NOTIFICATION", nullptr);
  center->addObserver(this, callfuncO_selector(QFCollect::onSceneChange), "QFCOLLECT_SCENE_CHANGE", nullptr);

  CCString* configName = iOSBridge::IOSWrapper::getInstance()->getConfigName();
  const std::string name = configName ? configName->text() : "";
  // The remote and local URLs start out equal; both are built from the same pattern and name.
  setRemoteConfigUrl(formatted(kConfigPattern, name));
  setConfigUrl(formatted(kConfigPattern, name));
  setRemoteStealthConfigUrl(formatted(kStealthConfigPattern, name));
  setStealthConfigUrl(formatted(kStealthConfigPattern, name));
  spareFlagOne = true;
  spareFlagTwo = true;

  parseConfig(false);
  buildPanelFrame();
  director->getScheduler()->scheduleSelector(schedule_selector(QFCollect::updateCheckTimer), this,
                                             kUpdateCheckInterval, false);
  return true;
}

// Only logs the URLs being downloaded and the time since the stored last check; it reads
// "lastUpdateCheckTime" but writes nothing.
void QFCollect::updateCheckTimer(float) {
  CCArray* list = QFAppItem::sharedRequestList();
  for (CCObject* object : *list) {
    CCLogDebug("shared Request list contents %s",
               host::printable(static_cast<CCString*>(object)->text()).c_str());
  }
  // When no check time was ever stored, lastCheck is 0, so the logged difference is the whole
  // clock value.
  const long now = static_cast<long>(host::Clock::current().nowSeconds());
  const long lastCheck = decimalSetting("lastUpdateCheckTime");
  CCLogDebug("\n\n");
  CCLogDebug("currentTime %ld", now);
  CCLogDebug("lastUpdateCheckTime %ld", lastCheck);
  CCLogDebug("currentTime - lastUpdateCheckTime is %ld\n------\n", now - lastCheck);
}

void QFCollect::onSceneChange(CCObject*) {
  QFPushNotification* message = QFPushNotification::sharedInstance();
  CCLogDebug(
      "QFPushNotification has been viewed "
      "%d\nQFPushNotification::sharedInstance()->getShowPushOnNextSceneChange()  "
      "%d, QFPushNotification::sharedInstance()->isReadyToBeShown() %d",
      message->getHasBeenViewed() ? 1 : 0, message->getShowPushOnNextSceneChange() ? 1 : 0,
      message->isReadyToBeShown() ? 1 : 0);
  // All three conditions are needed. showPromotedMessage marks the message viewed, so a later
  // scene change does not show it again.
  if (!message->getHasBeenViewed() && message->getShowPushOnNextSceneChange() && message->isReadyToBeShown()) {
    showPromotedMessage(message);
  }
}

void QFCollect::onSubscribeComplete(CCObject*) {
  // The texture is swapped only when the sign-up tile exists; the completion is stored in the
  // settings either way.
  if (subscribeTile) {
    CCTexture2D* texture =
        CCTextureCache::sharedTextureCache()->addImage("qfcollect/main/qfcollect_subscribe_complete.png");
    if (texture) subscribeTile->setTexture(texture);
  }
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  settings->setBoolForKey("mailSignUpIsComplete", true);
  settings->synchronize();
}

void QFCollect::onPushNotification(CCObject* object) {
  auto* message = dynamic_cast<QFPushNotification*>(object);
  // A null object or one of another type falls back to the shared message.
  if (!message) message = QFPushNotification::sharedInstance();
  message->retain();  // a reading below may release what posted it
  CCString* localAppId = message->getLocalAppId();
  // Also kept for the whole method, because it is still compared after the configuration has been
  // read again.
  if (localAppId) localAppId->retain();

  const bool swapped = swapStealthConfig();
  const bool read = parseConfig(false);
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // After a swap to the stealth configuration, its time stamp becomes the active one.
  if (swapped) {
    settings->setStringForKey("configTimeStamp", settings->stringForKey("stealthConfigTimeStamp", ""));
    settings->synchronize();
  }

  // Only sections titled "big_ad" are searched. The break below ends only the inner loop, so each
  // such section can match one item.
  for (CCObject* sectionObject : *sections) {
    auto* section = static_cast<QFAppSection*>(sectionObject);
    if (!section->hasTitle("big_ad") || !section->getItems()) continue;
    for (CCObject* itemObject : *section->getItems()) {
      auto* item = static_cast<QFAppItem*>(itemObject);
      CCString* itemId = item->getLocalAppIdentifier();
      CCLogDebug("localAppId string is %s, appItem->getLocalAppIdentifier is %s",
                 host::printable(localAppId ? localAppId->text() : "").c_str(),
                 host::printable(itemId ? itemId->text() : "").c_str());
      // When this passes, both identifiers are non-null, so itemId can be dereferenced in the log
      // below.
      if (!sameText(localAppId, itemId)) continue;
      message->setPushConfigIsReady(true);
      message->save();
      // An image that is already available marks the message image-ready at once. Otherwise the
      // item is flagged to notify observers and fetched again, and the result of that call is not
      // used.
      if (item->fetchImage()) {
        message->setPushImageIsReady(true);
        message->save();
      } else {
        item->setNotifyObservers(true);
        item->fetchImage();
      }
      CCLogDebug("QFCollect::Found a big_ad with a corresponding local id %s",
                 host::printable(itemId->text()).c_str());
      break;
    }
  }

  // A message that cannot be shown yet is deferred; onSceneChange checks this flag.
  if (!message->isReadyToBeShown()) {
    message->setShowPushOnNextSceneChange(true);
    message->save();
  }
  // Set when no big_ad item has marked the configuration ready; nothing here clears it.
  if (!message->getPushConfigIsReady()) pushLookupPending = true;
  // The panel is refilled only when the configuration was read.
  if (read) {
    fillPanel();
    refreshItems();
  }
  if (message->shouldShowNow()) showPromotedMessage(message);
  if (localAppId) localAppId->release();
  message->release();
}

void QFCollect::showPromotedMessage(QFPushNotification* message) {
  if (!message) message = QFPushNotification::sharedInstance();
  CCString* localAppId = message->getLocalAppId();
  // Without a local app id nothing is shown, and the message is not marked as viewed.
  if (!localAppId || localAppId->length() == 0) return;
  togglePanel(nullptr, false, localAppId);
  message->setHasBeenViewed(true);
  message->save();
}

// Sections and items are searched in document order; the first item with the index wins, and null
// means none has it.
QFAppItem* QFCollect::findItemByIndex(int32_t index) {
  for (CCObject* sectionObject : *sections) {
    CCArray* items = static_cast<QFAppSection*>(sectionObject)->getItems();
    if (!items) continue;
    for (CCObject* itemObject : *items) {
      auto* item = static_cast<QFAppItem*>(itemObject);
      if (item->getIndex() == index) return item;
    }
  }
  return nullptr;
}

bool QFCollect::isBigAdImageReady(CCString* localAppId) {
  if (!localAppId) return false;
  for (CCObject* sectionObject : *sections) {
    auto* section = static_cast<QFAppSection*>(sectionObject);
    // Only the first section titled "big_ad" is searched. The return below ends the search there
    // even when later sections exist.
    if (!section->hasTitle("big_ad")) continue;
    if (section->getItems()) {
      for (CCObject* itemObject : *section->getItems()) {
        auto* item = static_cast<QFAppItem*>(itemObject);
        // fetchImage may start a download, so asking whether the image is ready can also begin
        // fetching it.
        if (sameText(item->getLocalAppIdentifier(), localAppId)) return item->fetchImage();
      }
    }
    return false;
  }
  return false;
}

bool QFCollect::isPanelVisible() { return panelLayer && panelLayer->isVisible(); }

void QFCollect::prefetchImages() {
  for (CCObject* sectionObject : *sections) {
    CCArray* items = static_cast<QFAppSection*>(sectionObject)->getItems();
    if (!items) continue;
    for (CCObject* itemObject : *items) {
      auto* item = static_cast<QFAppItem*>(itemObject);
      CCString* title = item->getTitle();
      const bool bigAdTile = title && title->text() == "big_ad";
      // Prefetches big_ad tiles other than the one currently shown, plus every stealth item; other
      // items are not fetched here.
      if ((bigAdTile && item != currentBigAdItem) || item->getStealthMode()) item->fetchImage();
    }
  }
}

// Ignores its arguments and opens the bundle store through the bridge; showPromotedMessage reaches
// the store this way.
void QFCollect::togglePanel(CCNode*, bool, CCString*) { iOSBridge::IOSWrapper::getInstance()->showBundleStore(); }

void QFCollect::scrollViewDidScroll(CCScrollView*) {
  isScrolling = true;
  if (!panelLayer) return;
  // Each scroll restarts the 0.1 s timer, so isScrolling clears 0.1 s after the last scroll. For
  // example, scrolls at 0.00 and 0.05 s clear it at 0.15 s.
  panelLayer->stopActionByTag(kScrollingActionTag);
  CCAction* clear = CCSequence::createWithTwoActions(CCDelayTime::create(0.1f),
                                                     CCCallFunc::create(this, callfunc_selector(QFCollect::clearScrolling)));
  clear->setTag(kScrollingActionTag);
  panelLayer->runAction(clear);
}

void QFCollect::clearScrolling() { isScrolling = false; }

CCRenderTexture* QFCollect::getSnapshot() { return snapshot; }

void QFCollect::setSnapshot(CCRenderTexture* value) { qf::setRetained(snapshot, value); }

CCNode* QFCollect::getPanelContainer() { return container; }

void QFCollect::scrollViewDidZoom(CCScrollView*) {}

bool QFCollect::ccTouchBegan(CCTouch*, CCEvent*) { return false; }
void QFCollect::ccTouchMoved(CCTouch*, CCEvent*) {}
void QFCollect::ccTouchEnded(CCTouch*, CCEvent*) {}
void QFCollect::ccTouchCancelled(CCTouch*, CCEvent*) {}

void QFCollect::parentalGatePassed(int requestId) {
  // Only ever reached after a pass the overlay answered; the link opens through the bridge
  // (http and https only, never a shell).
  QFAppItem* item = findItemByIndex(requestId);
  if (!item || !item->getAppstoreUrl() || item->getAppstoreUrl()->length() == 0) {
    CCLog("QFCollect: gate passed for request %d, which names no store page", requestId);
    return;
  }
  iOSBridge::IOSWrapper::getInstance()->openURL(item->getAppstoreUrl());
}

bool QFCollect::isInstalled(QFAppItem* item, bool includePaidScheme) {
  CCString* scheme = item->getLocalAppIdentifier();
  // Without an identifier the app counts as not installed. The paid scheme is tried only when
  // includePaidScheme is set and the plain scheme cannot be opened.
  if (!scheme || scheme->length() == 0) return false;
  iOSBridge::IOSWrapper* bridge = iOSBridge::IOSWrapper::getInstance();
  if (bridge->canOpenApp(scheme)) return true;
  return includePaidScheme && bridge->canOpenApp(item->getPaidScheme());
}

QFAppItem* QFCollect::nextBigAdItem(QFAppSection* section) {
  int32_t counter = bigAdCounter;
  CCString* bigAdMode = section->getBigAdMode();
  // In "single" mode the walk restarts at 0 on every call, so the same first eligible item keeps
  // being chosen.
  if (bigAdMode && bigAdMode->text() == "single") {
    CCLogDebug("loadappsections:: single");
    counter = 0;
  }
  CCLogDebug("bigAdCounter is %d", counter);
  CCArray* items = section->getItems();
  // With no items the count is 0: nothing is chosen, and the counter is stored unchanged.
  const unsigned int count = items ? items->count() : 0;
  QFAppItem* chosen = nullptr;
  if (count == 1) {
    // One item is taken whatever it is.
    chosen = static_cast<QFAppItem*>(items->objectAtIndex(0));
    ++counter;
  } else if (count > 1) {
    // Installed apps are passed over until index 0 comes up for the second time; after that only
    // stealth items are. Once every item has been seen in that second phase there is nothing to
    // take (an all-stealth section), so the search ends.
    int zeroSeen = 0;
    unsigned int seenWithoutInstalledTest = 0;
    while (seenWithoutInstalledTest < count) {
      // Keeps e in range for a negative counter too: with counter -1 and count 3, -1 % 3 is -1,
      // and (-1 + 3) % 3 gives 2.
      const unsigned int e = static_cast<unsigned int>(((counter % static_cast<int32_t>(count)) + count) % count);
      ++counter;
      if (e == 0) ++zeroSeen;
      // Trace with count 3 and counter 1: e runs 1, 2, 0 (first zero), 1, 2, 0 (second zero). From
      // the second zero the installed test stops, and at most 3 more items are visited.
      if (zeroSeen >= 2) ++seenWithoutInstalledTest;
      auto* item = static_cast<QFAppItem*>(items->objectAtIndex(e));
      if (item->getStealthMode()) continue;
      if (zeroSeen < 2 && isInstalled(item, true)) continue;
      chosen = item;
      break;
    }
  }
  // Stored even when nothing was chosen, so the next call continues from where this walk stopped.
  bigAdCounter = counter;
  return chosen;
}
