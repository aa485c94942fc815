// The advert's destination by open mode.
#include "promo/QFItemLink.h"

#include "bridge/IOSWrapper.h"
#include "engine/base/CCLog.h"
#include "promo/QFAppItem.h"
#include "promo/QFCollect.h"

using namespace canvas;

void openPromotedItem(QFAppItem* item) {
  if (!item) {
    CCLog("QFItemLink: no item to open");
    return;
  }
  CCString* mode = item->getOpenMode();
  iOSBridge::IOSWrapper* bridge = iOSBridge::IOSWrapper::getInstance();
  // The open mode is checked before the URL, so "bundle_store" or "qfcollect" wins even when the
  // item also has a store URL. A null mode skips both and falls through to the store page.
  if (mode && mode->text() == "bundle_store") {
    bridge->showBundleStore();
  } else if (mode && mode->text() == "qfcollect") {
    QFCollect::sharedInstance()->togglePanel(nullptr, false, item->getLocalAppIdentifier());
  } else if (item->getAppstoreUrl() && item->getAppstoreUrl()->length() > 0) {
    bridge->openURL(item->getAppstoreUrl());
  } else {
    CCLog("QFItemLink: item %d has no store page", item->getIndex());
  }
}
