// The parental-gate overlay: attaching, delegates, showing through the bridge, and the pass that
// answers a show.
#include "promo/QFParentalGate.h"

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/layers/CCLayerColor.h"
#include "engine/sprites/CCSprite.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/touch/CCTouchDispatcher.h"
#include "promo/QFSingleton.h"

using namespace canvas;

namespace {

// The overlay sits at z 10000 within its host, above that host's other children.
const int kOverlayZOrder = 10000;
const int kBackdropZOrder = 2500;
// 2601 is one above the backdrop's 2500, so the sprite draws over the transparent overlay layer
// that shares the backdrop.
const int kSwipeSpriteZOrder = 2601;
const int kSwipeSpriteTag = 866768;
// Together with swallowing in registerWithTouchDispatcher, this very negative priority lets the
// overlay take touches before lower-priority targeted handlers.
const int kTouchPriority = -40000;

QFParentalGate* sharedGate = nullptr;  // retained until the end of a run (QFSingleton.h)

}  // namespace

QFParentalGate* QFParentalGate::sharedInstance() { return qf::sharedInstanceOf(sharedGate); }

QFParentalGate::QFParentalGate()
    : overlayLayer(nullptr),
      hostLayer(nullptr),
      hitArea(nullptr),
      swipeSprite(nullptr),
      requestId(0),
      delegate(nullptr),
      awaitingPass(false) {}

// Undoes the addObserver from init. Only the sprite that init retained is released, not whatever
// setSwipeSprite put in its place.
QFParentalGate::~QFParentalGate() {
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  if (initSwipeSprite) initSwipeSprite->release();
}

bool QFParentalGate::init() {
  if (!CCLayer::init()) return false;
  setIgnoreAnchorPointForPosition(false);  // the position is the centre
  CCDirector* director = CCDirector::sharedDirector();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();

  CCLayerColor* backdrop = CCLayerColor::create();
  addChild(backdrop, kBackdropZOrder);
  // An alpha of 0 keeps the overlay invisible.
  overlayLayer = CCLayerColor::create(ccColor4B{0, 0, 0, 0});
  backdrop->addChild(overlayLayer, kBackdropZOrder);

  swipeSprite = CCSprite::create("store/instr_swipe_down.png");
  if (swipeSprite) {
    backdrop->addChild(swipeSprite, kSwipeSpriteZOrder, kSwipeSpriteTag);
    swipeSprite->setVisible(false);
    // Centred on the visible size alone; visibleOrigin is not added.
    swipeSprite->setPosition(CCPoint(visibleSize.width * 0.5f, visibleSize.height * 0.5f));
    // Recording the retained object lets the destructor release exactly this sprite, even after
    // the setter replaces swipeSprite.
    swipeSprite->retain();
    initSwipeSprite = swipeSprite;
    const CCExtent& size = swipeSprite->getContentSize();
    // The hit area is a fifth of the sprite's width and 0.4 of its height; a 200x100 sprite gives
    // 40x40.
    hitArea = CCLayerColor::create(ccColor4B{0, 0, 0, 0}, size.width / 5, size.height * 0.4f);
    hitArea->setAnchorPoint(CCPoint(1, 1));
    hitArea->setIgnoreAnchorPointForPosition(false);
    swipeSprite->addChild(hitArea);
    // With anchor (1, 1) placed at the sprite's (width, height), the hit area sits flush in the
    // sprite's top-right corner.
    hitArea->setPosition(CCPoint(size.width, size.height));
  } else {
    CCLog("QFParentalGate: no image store/instr_swipe_down.png; the overlay has no hit area");
  }

  // The overlay starts with touch disabled, so it claims no touches until touch is enabled.
  setTouchEnabled(false);
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(QFParentalGate::onSwipeGesture), "EVENT_SWIPE_GESTURE", nullptr);
  return true;
}

void QFParentalGate::gatePassed() {
  CCLogDebug("GOT VALID SWIPE");
  if (!awaitingPass) {
    // A pass that answers no show of ours (another screen's gate, or a repeat) opens nothing.
    CCLog("QFParentalGate: pass ignored, no request is waiting");
    return;
  }
  // The flag is cleared before the delegate runs, so a second pass, even one raised from inside
  // parentalGatePassed, is ignored. With no delegate, the pass is still used up.
  awaitingPass = false;
  if (delegate) delegate->parentalGatePassed(requestId);
}

void QFParentalGate::promptCancelled() {
  CCLogDebug("Prompt Cancelled");
  // The gate closed without a pass: the request it was shown for is over, and no later pass
  // serves it.
  awaitingPass = false;
}

CCSprite* QFParentalGate::getSwipeSprite() { return swipeSprite; }

void QFParentalGate::setSwipeSprite(CCSprite* sprite) { swipeSprite = sprite; }

bool QFParentalGate::isAttached() { return getParent() != nullptr; }

void QFParentalGate::detach() {
  // The parent is the only owner that gets removed here; the singleton keeps its own retain, so
  // the overlay survives detaching.
  if (getParent()) removeFromParentAndCleanup(true);
  hostLayer = nullptr;
}

void QFParentalGate::attachToLayer(CCNode* layer) {
  // Detaching first means the overlay never gets a second parent.
  detach();
  if (!layer) return;
  hostLayer = layer;
  layer->addChild(this, kOverlayZOrder);
  const CCExtent& window = CCDirector::sharedDirector()->getWinSize();
  CCPoint hostOrigin = layer->convertToWorldSpace(CCPoint(0, 0));
  // For a host at world (100, 50) in a 1024x768 window, the position is (412, 334), which lands on
  // the window centre (512, 384) when the host is not scaled.
  setPosition(CCPoint(window.width / 2 - hostOrigin.x, window.height / 2 - hostOrigin.y));
}

void QFParentalGate::setDelegate(QFParentalGateDelegate* newDelegate) {
  // When attached, the delegate is cleared first. A null or non-layer argument then leaves the
  // overlay detached with no delegate. When not attached, a null argument keeps the old delegate.
  if (getParent()) {
    delegate = nullptr;
    detach();
  }
  if (!newDelegate) return;
  // A cross-cast: this succeeds for delegates that are also layers, such as QFMenuAd.
  auto* layer = dynamic_cast<CCLayer*>(newDelegate);
  if (!layer) return;
  delegate = newDelegate;
  attachToLayer(layer);
}

// Sets the delegate without attaching or detaching, for delegates that are not layers.
void QFParentalGate::setDelegateOnly(QFParentalGateDelegate* newDelegate) { delegate = newDelegate; }

void QFParentalGate::removeDelegate() {
  delegate = nullptr;
  // Clearing the flag means a pass that arrives after removal opens nothing.
  awaitingPass = false;
  detach();
}

void QFParentalGate::setRequestId(int id) { requestId = id; }

void QFParentalGate::show() {
  iOSBridge::IOSWrapper* bridge = iOSBridge::IOSWrapper::getInstance();
  // Set before the bridge calls, so a pass reported during showParentalGate is still accepted.
  awaitingPass = true;
  bridge->listenForSwipe(this);
  bridge->showParentalGate();
}

bool QFParentalGate::ccTouchBegan(CCTouch*, CCEvent*) {
  // Without a hit area an empty rectangle is logged. The touch is claimed either way.
  CCRectangle rect = hitArea ? hitArea->boundingBox() : CCRectangle();
  CCLogDebug("tmpRect origin is (%f,%f,%f,%f)", rect.origin.x, rect.origin.y, rect.size.width,
             rect.size.height);
  return true;
}

void QFParentalGate::ccTouchMoved(CCTouch*, CCEvent*) { CCLogDebug("QFParentalGate::ccTouchMoved"); }

void QFParentalGate::ccTouchEnded(CCTouch*, CCEvent*) {
  // Any claimed touch that ends shows the gate, wherever it landed.
  show();
  CCLogDebug("QFParentalGate::ccTouchEnded");
}

void QFParentalGate::ccTouchCancelled(CCTouch*, CCEvent*) { CCLogDebug("QFParentalGate::ccTouchCancelled"); }

void QFParentalGate::registerWithTouchDispatcher() {
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void QFParentalGate::onSwipeGesture(CCObject*) {}
