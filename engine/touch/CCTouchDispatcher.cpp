// Touch dispatch with deferred changes while locked.
#include "engine/touch/CCTouchDispatcher.h"

#include "engine/touch/CCStandardTouchHandler.h"
#include "engine/touch/CCTargetedTouchHandler.h"
#include "engine/touch/CCTouch.h"

namespace canvas {

// handlerHelperData_ turns a phase index into the phase constant that the switches in touches()
// test.
CCTouchDispatcher::CCTouchDispatcher()
    : targetedHandlers_(nullptr),
      standardHandlers_(nullptr),
      locked_(false),
      toAdd_(false),
      toRemove_(false),
      handlersToAdd_(nullptr),
      handlersToRemove_(nullptr),
      toQuit_(false),
      dispatchEvents_(true),
      handlerHelperData_{CCTOUCHBEGAN, CCTOUCHMOVED, CCTOUCHENDED, CCTOUCHCANCELLED} {}

CCTouchDispatcher::~CCTouchDispatcher() {
  if (targetedHandlers_) targetedHandlers_->release();
  if (standardHandlers_) standardHandlers_->release();
  if (handlersToAdd_) handlersToAdd_->release();
  ccPointerArrayFree(handlersToRemove_);
}

// All four containers are created here, so dispatch and registration depend on init having run.
bool CCTouchDispatcher::init() {
  dispatchEvents_ = true;
  targetedHandlers_ = new CCArray();
  targetedHandlers_->initWithCapacity(8);
  standardHandlers_ = new CCArray();
  standardHandlers_->initWithCapacity(4);
  handlersToAdd_ = new CCArray();
  handlersToAdd_->initWithCapacity(8);
  handlersToRemove_ = ccPointerArrayNew(8);
  toRemove_ = toAdd_ = toQuit_ = locked_ = false;
  return true;
}

// Keeps each list sorted by ascending priority. The handler goes in at the count of strictly lower
// priorities, ahead of existing equal ones: in [-1, 0, 0, 5] a new 0 lands at index 1. A delegate
// that is already present is not added again.
void CCTouchDispatcher::forceAddHandler(CCTouchHandler* handler, CCArray* list) {
  unsigned int lower = 0;
  for (CCObject* object : *list) {
    CCTouchHandler* existing = static_cast<CCTouchHandler*>(object);
    if (!existing) break;
    if (existing->getDelegate() == handler->getDelegate()) return;  // already registered
    if (existing->getPriority() < handler->getPriority()) ++lower;
  }
  list->insertObjectAtIndex(handler, lower);
}

// During dispatch the lists are being walked, so changes wait until touches() finishes. A null
// handler (failed creation) is ignored.
void CCTouchDispatcher::addHandler(CCTouchHandler* handler, bool targeted) {
  if (!handler) return;
  if (!locked_) {
    forceAddHandler(handler, targeted ? targetedHandlers_ : standardHandlers_);
    return;
  }
  CCTouchDelegate* delegate = handler->getDelegate();
  if (ccPointerArrayContains(handlersToRemove_, delegate)) {
    // Removed and added again within one dispatch: the removal is cancelled, the old handler stays.
    ccPointerArrayRemove(handlersToRemove_, delegate);
    return;
  }
  handlersToAdd_->addObject(handler);
  toAdd_ = true;
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
  addHandler(CCStandardTouchHandler::handlerWithDelegate(delegate, priority), false);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
  addHandler(CCTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches), true);
}

// At most one handler per list is removed, which is enough because forceAddHandler refuses a
// second handler for the same delegate.
void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* delegate) {
  for (CCArray* list : {standardHandlers_, targetedHandlers_}) {
    for (unsigned int i = 0; i < list->count(); ++i) {
      CCTouchHandler* handler = static_cast<CCTouchHandler*>(list->objectAtIndex(i));
      if (handler && handler->getDelegate() == delegate) {
        list->removeObjectAtIndex(i);
        break;
      }
    }
  }
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
  if (!delegate) return;
  if (!locked_) {
    forceRemoveDelegate(delegate);
    return;
  }
  // A handler waiting to be added for this delegate is dropped, and no removal is queued.
  for (unsigned int i = 0; i < handlersToAdd_->count(); ++i) {
    CCTouchHandler* handler = static_cast<CCTouchHandler*>(handlersToAdd_->objectAtIndex(i));
    if (handler && handler->getDelegate() == delegate) {
      handlersToAdd_->removeObjectAtIndex(i);
      return;
    }
  }
  ccPointerArrayAppendWithResize(handlersToRemove_, delegate);
  toRemove_ = true;
}

void CCTouchDispatcher::forceRemoveAllDelegates() {
  standardHandlers_->removeAllObjects();
  targetedHandlers_->removeAllObjects();
}

// While locked, toQuit_ runs after the queued removals and additions, so handlers added during the
// dispatch are cleared too.
void CCTouchDispatcher::removeAllDelegates() {
  if (locked_) {
    toQuit_ = true;
  } else {
    forceRemoveAllDelegates();
  }
}

void CCTouchDispatcher::touches(CCSet* touches, CCEvent* event, unsigned int index) {
  // Locking sends any add or remove made by a delegate callback into the queues, so the lists
  // cannot change while they are walked.
  locked_ = true;
  unsigned int targetedCount = targetedHandlers_->count();
  unsigned int standardCount = standardHandlers_->count();
  // A copy is needed only when both kinds exist, because only then can swallowing hide touches
  // from standard handlers.
  bool needsMutableSet = targetedCount && standardCount;
  CCSet* mutableTouches = needsMutableSet ? touches->mutableCopy() : touches;

  if (targetedCount > 0) {
    for (CCObject* touchObject : *touches) {
      CCTouch* touch = static_cast<CCTouch*>(touchObject);
      for (unsigned int i = 0; i < targetedHandlers_->count(); ++i) {
        CCTargetedTouchHandler* handler =
            static_cast<CCTargetedTouchHandler*>(targetedHandlers_->objectAtIndex(i));
        if (!handler) break;
        CCTouchDelegate* delegate = handler->getDelegate();
        bool claimed = false;
        // Only Began asks a targeted delegate; later phases reach only the handlers whose claimed
        // set holds the touch.
        if (index == CCTOUCHBEGAN) {
          claimed = delegate->ccTouchBegan(touch, event);
          if (claimed) handler->getClaimedTouches()->addObject(touch);
        } else if (handler->getClaimedTouches()->containsObject(touch)) {
          claimed = true;
          switch (handlerHelperData_[index]) {
            case CCTOUCHMOVED:
              delegate->ccTouchMoved(touch, event);
              break;
            case CCTOUCHENDED:
              delegate->ccTouchEnded(touch, event);
              // Ended and cancelled touches leave the claimed set, so a handler can claim the same
              // touch object again in a later Began.
              handler->getClaimedTouches()->removeObject(touch);
              break;
            case CCTOUCHCANCELLED:
              delegate->ccTouchCancelled(touch, event);
              handler->getClaimedTouches()->removeObject(touch);
              break;
          }
        }
        // A swallowing claimant ends the search for this touch, so lower-priority targeted
        // handlers never see it. With standard handlers present, they lose it as well.
        if (claimed && handler->isSwallowsTouches()) {
          if (needsMutableSet) mutableTouches->removeObject(touch);
          break;
        }
      }
    }
  }

  // Standard handlers get one call with whatever no targeted handler swallowed, and none if every
  // touch was swallowed.
  if (standardCount > 0 && mutableTouches->count() > 0) {
    for (unsigned int i = 0; i < standardHandlers_->count(); ++i) {
      CCStandardTouchHandler* handler =
          static_cast<CCStandardTouchHandler*>(standardHandlers_->objectAtIndex(i));
      if (!handler) break;
      CCTouchDelegate* delegate = handler->getDelegate();
      switch (handlerHelperData_[index]) {
        case CCTOUCHBEGAN:
          delegate->ccTouchesBegan(mutableTouches, event);
          break;
        case CCTOUCHMOVED:
          delegate->ccTouchesMoved(mutableTouches, event);
          break;
        case CCTOUCHENDED:
          delegate->ccTouchesEnded(mutableTouches, event);
          break;
        case CCTOUCHCANCELLED:
          delegate->ccTouchesCancelled(mutableTouches, event);
          break;
      }
    }
  }

  if (needsMutableSet) mutableTouches->release();
  // Unlocking first lets the deferred changes below edit the lists directly: removals, then
  // additions, then a full clear.
  locked_ = false;

  if (toRemove_) {
    toRemove_ = false;
    for (unsigned int i = 0; i < handlersToRemove_->count; ++i)
      forceRemoveDelegate(static_cast<CCTouchDelegate*>(handlersToRemove_->items[i]));
    ccPointerArrayRemoveAll(handlersToRemove_);
  }
  if (toAdd_) {
    toAdd_ = false;
    for (CCObject* object : *handlersToAdd_) {
      CCTouchHandler* handler = static_cast<CCTouchHandler*>(object);
      if (!handler) break;
      // The handler's dynamic type decides which list it joins.
      if (dynamic_cast<CCTargetedTouchHandler*>(handler)) {
        forceAddHandler(handler, targetedHandlers_);
      } else {
        forceAddHandler(handler, standardHandlers_);
      }
    }
    handlersToAdd_->removeAllObjects();
  }
  if (toQuit_) {
    toQuit_ = false;
    forceRemoveAllDelegates();
  }
}

// While dispatchEvents_ is false the phase is dropped entirely, and claimed sets are left
// unchanged.
void CCTouchDispatcher::touchesBegan(CCSet* set, CCEvent* event) {
  if (dispatchEvents_) touches(set, event, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* set, CCEvent* event) {
  if (dispatchEvents_) touches(set, event, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* set, CCEvent* event) {
  if (dispatchEvents_) touches(set, event, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* set, CCEvent* event) {
  if (dispatchEvents_) touches(set, event, CCTOUCHCANCELLED);
}

}  // namespace canvas
