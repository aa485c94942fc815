// The menu advert's holder.
#include "promo/QFMenuAd.h"

#include "engine/director/CCDirector.h"
#include "promo/QFAdvertTiles.h"
#include "promo/QFItemLink.h"
#include "promo/QFSingleton.h"

using namespace canvas;

namespace {

const char kPlaceholder[] = "qfcollect/qfmenuad/qfmenuad_tansyvale.png";

QFMenuAd* sharedMenuAd = nullptr;  // retained until the end of a run (QFSingleton.h)

}  // namespace

QFMenuAd* QFMenuAd::sharedInstance() { return qf::sharedInstanceOf(sharedMenuAd); }

QFMenuAd::~QFMenuAd() {
  if (section) section->release();
  if (spareObject) spareObject->release();
  if (currentItem) currentItem->release();
}

bool QFMenuAd::init() {
  if (!CCLayer::init()) return false;
  CCDirector* director = CCDirector::sharedDirector();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
  return true;
}

// The request id is ignored. A pass opens whatever currentItem holds when the pass arrives, so
// after loadItems has cleared it, openPromotedItem only logs a null item.
void QFMenuAd::parentalGatePassed(int) { openPromotedItem(currentItem); }

// Returning true claims each touch this layer is offered; the moved, ended and cancelled phases
// then do nothing with it.
bool QFMenuAd::ccTouchBegan(CCTouch*, CCEvent*) { return true; }
void QFMenuAd::ccTouchMoved(CCTouch*, CCEvent*) {}
void QFMenuAd::ccTouchEnded(CCTouch*, CCEvent*) {}
void QFMenuAd::ccTouchCancelled(CCTouch*, CCEvent*) {}

void QFMenuAd::loadItems(QFAppSection* newSection) {
  // The counter and the current item are reset together with the section swap, so nothing chosen
  // from the previous section outlives it.
  menuCounter = 0;
  setCurrentItem(nullptr);
  // Uses the visible width read in init.
  qf::loadAdvertSection(section, newSection, kPlaceholder, visibleSize.width, this);
}

CCSprite* QFMenuAd::getAdSprite() { return nullptr; }
