// Layers: input registration that follows the running state.
#include "engine/layers/CCLayer.h"

#include "engine/director/CCDirector.h"
#include "engine/keypad/CCKeypadDispatcher.h"
#include "engine/platform/linux/CCAccelerometerBridge.h"
#include "engine/script/CCScriptEngineManager.h"
#include "engine/script/CCScriptHandlerEntry.h"
#include "engine/touch/CCTouchDispatcher.h"

namespace canvas {
namespace {

// The installed script engine, or null when none is installed; every caller checks for null before
// dispatching.
CCScriptEngine* scriptEngine() { return CCScriptEngineManager::sharedManager()->getScriptEngine(); }

// Phase codes handed to a script engine.
enum { kScriptTouchBegan = 0, kScriptTouchMoved = 1, kScriptTouchEnded = 2, kScriptTouchCancelled = 3 };

// Retains the new entry before releasing the old one, so passing the entry already in the slot
// never lets its count reach zero in between; passing null clears the slot.
template <class T>
void replaceEntry(T*& slot, T* entry) {
  if (entry) entry->retain();
  if (slot) slot->release();
  slot = entry;
}

}  // namespace

CCLayer::CCLayer()
    : touchEnabled_(false),
      accelerometerEnabled_(false),
      keypadEnabled_(false),
      scriptTouchHandlerEntry_(nullptr),
      scriptKeypadHandlerEntry_(nullptr),
      scriptAccelerateHandlerEntry_(nullptr),
      touchPriority_(0),
      touchMode_(kCCTouchesAllAtOnce) {
  ignoreAnchorPointForPosition_ = true;
  setAnchorPoint(CCPoint(0.5f, 0.5f));
}

// Releases whichever script entries are still held; dispatcher registrations are removed in
// onExit, not here.
CCLayer::~CCLayer() {
  if (scriptTouchHandlerEntry_) scriptTouchHandlerEntry_->release();
  if (scriptKeypadHandlerEntry_) scriptKeypadHandlerEntry_->release();
  if (scriptAccelerateHandlerEntry_) scriptAccelerateHandlerEntry_->release();
}

CCLayer* CCLayer::create() {
  CCLayer* layer = new CCLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Resets the touch and accelerometer switches without going through the dispatchers; the keypad
// switch keeps its value.
bool CCLayer::init() {
  CCDirector* director = CCDirector::sharedDirector();
  if (!director) return false;
  setContentSize(director->getWinSize());
  touchEnabled_ = false;
  accelerometerEnabled_ = false;
  return true;
}

bool CCLayer::hasScript() const { return scriptType_ != kScriptTypeNone && scriptEngine() != nullptr; }

// A script touch entry overrides touchMode_ and touchPriority_: a multi-touch entry becomes a
// standard delegate at priority 0, and any other entry a targeted one with the entry's priority
// and swallowing. Without an entry, kCCTouchesOneByOne gives a swallowing targeted delegate at
// touchPriority_, and every other mode a standard one.
void CCLayer::registerWithTouchDispatcher() {
  CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  if (scriptTouchHandlerEntry_) {
    if (scriptTouchHandlerEntry_->isMultiTouches()) {
      dispatcher->addStandardDelegate(this, 0);
    } else {
      dispatcher->addTargetedDelegate(this, scriptTouchHandlerEntry_->getPriority(),
                                      scriptTouchHandlerEntry_->getSwallowsTouches());
    }
  } else if (touchMode_ == kCCTouchesOneByOne) {
    dispatcher->addTargetedDelegate(this, touchPriority_, true);
  } else {
    dispatcher->addStandardDelegate(this, 0);
  }
}

// Only stores the entry; a running layer that is already registered keeps its old registration
// until touch is disabled and enabled again or the layer re-enters.
void CCLayer::registerScriptTouchHandler(int handler, bool isMultiTouches, int priority,
                                         bool swallowsTouches) {
  unregisterScriptTouchHandler();
  scriptTouchHandlerEntry_ =
      CCTouchScriptHandlerEntry::create(handler, isMultiTouches, priority, swallowsTouches);
  // The layer holds its own reference, which is dropped in unregisterScriptTouchHandler or in the
  // destructor.
  scriptTouchHandlerEntry_->retain();
}

void CCLayer::unregisterScriptTouchHandler() {
  if (scriptTouchHandlerEntry_) scriptTouchHandlerEntry_->release();
  scriptTouchHandlerEntry_ = nullptr;
}

void CCLayer::registerScriptKeypadHandler(int handler) {
  replaceEntry(scriptKeypadHandlerEntry_, CCScriptHandlerEntry::create(handler));
}
void CCLayer::unregisterScriptKeypadHandler() {
  replaceEntry<CCScriptHandlerEntry>(scriptKeypadHandlerEntry_, nullptr);
}
void CCLayer::registerScriptAccelerateHandler(int handler) {
  replaceEntry(scriptAccelerateHandlerEntry_, CCScriptHandlerEntry::create(handler));
}
void CCLayer::unregisterScriptAccelerateHandler() {
  replaceEntry<CCScriptHandlerEntry>(scriptAccelerateHandlerEntry_, nullptr);
}

bool CCLayer::isTouchEnabled() { return touchEnabled_; }

// The flag changes even while the layer is not running; onEnter then registers according to it.
void CCLayer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!running_) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  }
}

void CCLayer::setTouchMode(int mode) {
  if (touchMode_ == mode) return;
  touchMode_ = mode;
  // Re-registers by toggling: while running this removes the old delegate and adds one with the
  // new mode; when not running, both calls only flip the flag and set it back.
  if (touchEnabled_) {
    setTouchEnabled(false);
    setTouchEnabled(true);
  }
}
int CCLayer::getTouchMode() { return touchMode_; }

void CCLayer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  if (touchEnabled_) {
    setTouchEnabled(false);
    setTouchEnabled(true);
  }
}
int CCLayer::getTouchPriority() { return touchPriority_; }

bool CCLayer::isAccelerometerEnabled() { return accelerometerEnabled_; }

void CCLayer::setAccelerometerEnabled(bool enabled) {
  if (accelerometerEnabled_ == enabled) return;
  accelerometerEnabled_ = enabled;
  if (!running_) return;
  // The bridge's delegate is replaced rather than added to: enabling sets this layer and disabling
  // sets null.
  CCDirector::sharedDirector()->getAccelerometer()->setDelegate(enabled ? this : nullptr);
}

// Ignored unless enabled and running; the interval is not stored, so it has to be set again after
// each entry.
void CCLayer::setAccelerometerInterval(double interval) {
  if (!accelerometerEnabled_ || !running_) return;
  CCDirector::sharedDirector()->getAccelerometer()->setAccelerometerInterval(static_cast<float>(interval));
}

bool CCLayer::isKeypadEnabled() { return keypadEnabled_; }

void CCLayer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (!running_) return;
  CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
  if (enabled) {
    dispatcher->addDelegate(this);
  } else {
    dispatcher->removeDelegate(this);
  }
}

// Code 1 is the back key; it reaches the engine when a keypad handler is registered or the layer
// is object-based scripted.
void CCLayer::keyBackClicked() {
  if ((scriptKeypadHandlerEntry_ || scriptType_ == kScriptTypeObjectBased) && scriptEngine()) {
    scriptEngine()->executeLayerKeypadEvent(this, 1);
  }
}

// Code 2 is the menu key, sent only when a keypad handler is registered.
void CCLayer::keyMenuClicked() {
  if (scriptKeypadHandlerEntry_ && scriptEngine()) scriptEngine()->executeLayerKeypadEvent(this, 2);
}

// Goes through hasScript, so it depends on the layer's script type, not on
// scriptAccelerateHandlerEntry_.
void CCLayer::didAccelerate(CCAcceleration* acceleration) {
  if (hasScript()) scriptEngine()->executeAccelerometerEvent(this, acceleration);
}

// Touch registration comes before the base onEnter, and the accelerometer and keypad after it;
// onExit removes all three before the base onExit.
void CCLayer::onEnter() {
  CCDirector* director = CCDirector::sharedDirector();
  if (touchEnabled_) registerWithTouchDispatcher();
  CCNode::onEnter();
  if (accelerometerEnabled_) director->getAccelerometer()->setDelegate(this);
  if (keypadEnabled_) director->getKeypadDispatcher()->addDelegate(this);
}

// Sets the accelerometer delegate again; the bridge holds a single delegate, and this claims it
// back for this layer.
void CCLayer::onEnterTransitionDidFinish() {
  if (accelerometerEnabled_) CCDirector::sharedDirector()->getAccelerometer()->setDelegate(this);
  CCNode::onEnterTransitionDidFinish();
}

void CCLayer::onExit() {
  CCDirector* director = CCDirector::sharedDirector();
  if (touchEnabled_) director->getTouchDispatcher()->removeDelegate(this);
  if (accelerometerEnabled_) director->getAccelerometer()->setDelegate(nullptr);
  if (keypadEnabled_) director->getKeypadDispatcher()->removeDelegate(this);
  CCNode::onExit();
}

// With a script, a nonzero result from the engine claims the touch and zero declines it.
bool CCLayer::ccTouchBegan(CCTouch* touch, CCEvent*) {
  if (hasScript()) return scriptEngine()->executeLayerTouchEvent(this, kScriptTouchBegan, touch) != 0;
  return true;
}

void CCLayer::ccTouchMoved(CCTouch* touch, CCEvent*) {
  if (hasScript()) scriptEngine()->executeLayerTouchEvent(this, kScriptTouchMoved, touch);
}

void CCLayer::ccTouchEnded(CCTouch* touch, CCEvent*) {
  if (hasScript()) scriptEngine()->executeLayerTouchEvent(this, kScriptTouchEnded, touch);
}

void CCLayer::ccTouchCancelled(CCTouch* touch, CCEvent*) {
  if (hasScript()) scriptEngine()->executeLayerTouchEvent(this, kScriptTouchCancelled, touch);
}

// The multi-touch callbacks hand the whole set to the engine, with the same phase codes as the
// single-touch ones.
void CCLayer::ccTouchesBegan(CCSet* touches, CCEvent*) {
  if (hasScript()) scriptEngine()->executeLayerTouchesEvent(this, kScriptTouchBegan, touches);
}

void CCLayer::ccTouchesMoved(CCSet* touches, CCEvent*) {
  if (hasScript()) scriptEngine()->executeLayerTouchesEvent(this, kScriptTouchMoved, touches);
}

void CCLayer::ccTouchesEnded(CCSet* touches, CCEvent*) {
  if (hasScript()) scriptEngine()->executeLayerTouchesEvent(this, kScriptTouchEnded, touches);
}

void CCLayer::ccTouchesCancelled(CCSet* touches, CCEvent*) {
  if (hasScript()) scriptEngine()->executeLayerTouchesEvent(this, kScriptTouchCancelled, touches);
}

}  // namespace canvas
