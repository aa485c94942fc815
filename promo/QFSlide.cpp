// The sliding advert's holder, its advert-mode preference and its rotation.
#include "promo/QFSlide.h"

#include <limits>

#include "bridge/IOSWrapper.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/sprites/CCSprite.h"
#include "engine/support/CCUserSettings.h"
#include "engine/touch/CCTouch.h"
#include "engine/touch/CCTouchDispatcher.h"
#include "host/foundation/Printable.h"
#include "promo/QFAdvertTiles.h"
#include "promo/QFCollect.h"
#include "promo/QFItemLink.h"
#include "promo/QFParentalGate.h"
#include "promo/QFSingleton.h"
#include "promo/QFTextRules.h"

using namespace canvas;

namespace {

// Key in the user settings store under which the rotation counter is kept between reloads and
// runs.
const char kCounterKey[] = "slideAdCounter";
const char kPlaceholder[] = "qfcollect/qfslide/qfslide_default.png";
const char kBundleImageHost[] = "https://storage.example.invalid/";

// The end of a run empties this slot, so the next sharedInstance call builds a new slide.
QFSlide* sharedSlide = nullptr;  // retained until the end of a run (QFSingleton.h)

// A null mode matches no text.
bool modeIs(CCString* mode, const char* text) { return mode && mode->text() == text; }

}  // namespace

// Answers null while a run is ending or when init fails.
QFSlide* QFSlide::sharedInstance() { return qf::sharedInstanceOf(sharedSlide); }

// The banner is not released here because its item holds it.
QFSlide::~QFSlide() {
  if (section) section->release();
  if (spareObject) spareObject->release();
  if (currentItem) currentItem->release();
}

bool QFSlide::init() {
  if (!CCLayer::init()) return false;
  CCDirector* director = CCDirector::sharedDirector();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
  setTouchEnabled(true);
  return true;
}

void QFSlide::registerWithTouchDispatcher() {
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

// Claims the touch only when it starts on the banner, so the ended and cancelled handlers only see
// such touches.
bool QFSlide::ccTouchBegan(CCTouch* touch, CCEvent*) {
  touchOnBanner = banner && banner->boundingBox().containsPoint(convertTouchToNodeSpace(touch));
  return touchOnBanner;
}

void QFSlide::ccTouchMoved(CCTouch*, CCEvent*) {}

// The touch must also end on the banner. The request id passed to the gate is not used by
// parentalGatePassed, which opens whatever currentItem is at that moment.
void QFSlide::ccTouchEnded(CCTouch* touch, CCEvent*) {
  const bool onBanner = touchOnBanner && banner && banner->boundingBox().containsPoint(convertTouchToNodeSpace(touch));
  touchOnBanner = false;
  if (!onBanner) return;
  QFParentalGate* gate = QFParentalGate::sharedInstance();
  if (!gate) return;
  gate->attachToLayer(hostNode ? hostNode : getParent());
  gate->setDelegateOnly(this);
  gate->setRequestId(currentIndex);
  gate->show();
}

void QFSlide::ccTouchCancelled(CCTouch*, CCEvent*) { touchOnBanner = false; }

void QFSlide::parentalGatePassed(int) { openPromotedItem(currentItem); }

// The banner pointer is cleared together with the children, so it cannot point at a removed tile.
void QFSlide::loadItems(QFAppSection* newSection) {
  slideCounter = 0;
  setCurrentItem(nullptr);
  banner = nullptr;
  removeAllChildrenWithCleanup(true);
  qf::loadAdvertSection(section, newSection, kPlaceholder, visibleSize.width, nullptr);
}

void QFSlide::reload() {
  if (!section) return;
  removeAllChildrenWithCleanup(true);
  banner = nullptr;
  // Every tile is hidden first, so only the selected one becomes visible at the end.
  CCArray* items = section->getItems();
  if (items) {
    for (CCObject* object : *items) {
      if (CCNode* tile = static_cast<QFAppItem*>(object)->getTileNode()) tile->setVisible(false);
    }
  }

  iOSBridge::IOSWrapper* bridge = iOSBridge::IOSWrapper::getInstance();
  CCString* advertMode = bridge->getAdvertMode();
  const std::string mode = advertMode ? advertMode->text() : "";
  CCLogDebug("advertMode %s", host::printable(mode).c_str());
  // In these modes, the first item whose image URL contains the mode text moves to the front. For
  // example, [A,B,C] with only B matching becomes [B,A,C]. The retain keeps B alive while it is
  // out of the array.
  if (items && (mode == "thimblecroft" || mode == "bundle" || mode == "frostwhisker")) {
    for (unsigned int i = 0; i < items->count(); ++i) {
      auto* item = static_cast<QFAppItem*>(items->objectAtIndex(i));
      if (!item->getImageurl() || item->getImageurl()->text().find(mode) == std::string::npos) continue;
      item->retain();
      if (mode == "bundle") {
        CCString* bundleType = bridge->getBundleType();
        // A missing bundle type, or one that is not a plain word, falls back to the fixed default.
        const std::string type = bundleType && isPlainWord(bundleType->text()) ? bundleType->text() : "larkmoor";
        item->setImageurl(CCString::create(std::string(kBundleImageHost) + "qfcollect/qfslide/qfslide_bundle_" + type + ".png"));
      }
      item->reloadImage();
      items->removeObjectAtIndex(i);
      items->insertObjectAtIndex(item, 0);
      item->release();
      break;
    }
  }

  // The rotation: apps not installed whose image is ready are preferred until the start comes
  // round again; then any item that is not stealth. An empty or all-stealth section offers none.
  const unsigned int count = items ? items->count() : 0;
  // In single mode the rotation starts at index 0 and ignores the stored counter.
  int32_t counter = modeIs(section->getSlideMode(), "single") ? 0 : CCUserSettings::sharedUserSettings()->integerForKey(kCounterKey, 0);
  QFAppItem* accepted = nullptr;
  int first = -1;
  bool cameBack = false;
  unsigned int examinedAfterReturn = 0;
  while (count > 0 && examinedAfterReturn < count) {
    // Wraps the counter into 0..count-1, negative values included. For example, counter -1 with
    // count 3 gives (-1 + 3) % 3 = 2.
    const int e = static_cast<int>(((counter % static_cast<int32_t>(count)) + count) % count);
    currentIndex = e;
    // The rotation goes on from the start rather than overflowing a stored count.
    counter = counter == std::numeric_limits<int32_t>::max() ? 0 : counter + 1;
    auto* item = static_cast<QFAppItem*>(items->objectAtIndex(static_cast<unsigned int>(e)));
    CCLogDebug("imageUrl %s",
               host::printable(item->getImageurl() ? item->getImageurl()->text() : "").c_str());
    const bool single = modeIs(section->getSlideMode(), "single");
    const bool installed = QFCollect::isInstalled(item, true);
    // Once an installed item is seen, the section leaves single mode, so the examined items after
    // it use the stored cycle.
    if (single && installed) section->setSlideMode(CCString::create("cycle"));
    // A lone item is chosen even if it is installed or stealth.
    if (count < 2) {
      accepted = item;
      break;
    }
    // With count 3 and counter 0, indices 0,1,2 are tried strictly. Back at 0 the rule relaxes and
    // 0,1,2 are tried again, then the loop stops with nothing chosen.
    if (first < 0) {
      first = e;
    } else if (e == first) {
      cameBack = true;
    }
    if (cameBack) ++examinedAfterReturn;
    // fetchImage runs only for items that are not installed.
    const bool accept = cameBack ? !item->getStealthMode() : (!installed && item->fetchImage() && !item->getStealthMode());
    if (accept) {
      accepted = item;
      break;
    }
  }
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  // The advanced counter is saved even when nothing was accepted, so the next reload starts after
  // the last index examined.
  settings->setIntegerForKey(kCounterKey, counter);
  settings->synchronize();

  setCurrentItem(accepted);
  // An accepted item without a tile still becomes currentItem.
  if (!accepted || !accepted->getTileNode()) return;
  banner = accepted->getTileNode();
  banner->setVisible(true);
  // Detached without cleanup so the tile keeps its actions when re-added here.
  banner->removeFromParentAndCleanup(false);
  addChild(banner);
  const float width = banner->getContentSize().width;
  // Only scales down. For example, a 640-wide tile on a 320-wide screen gets scale 0.5.
  if (width > visibleSize.width) banner->setScale(visibleSize.width / width);
}

void QFSlide::show(CCNode*) { reload(); }
