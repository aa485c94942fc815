// Hands the GL view's touch sets to the registered handlers: targeted handlers first, by
// ascending priority (the one added last first among equals), then standard handlers with what
// nobody swallowed. Handlers added or removed during a dispatch take effect after it.
#pragma once

#include "engine/base/CCArray.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCSet.h"
#include "engine/base/ccPointerArray.h"
#include "engine/touch/CCTouchDelegate.h"
#include "engine/touch/EGLTouchDelegate.h"

namespace canvas {

class CCTouchHandler;

enum {
  CCTOUCHBEGAN = 0,
  CCTOUCHMOVED = 1,
  CCTOUCHENDED = 2,
  CCTOUCHCANCELLED = 3,
  ccTouchMax = 4,
};

class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
 public:
  CCTouchDispatcher();
  ~CCTouchDispatcher() override;

  bool init();

  bool isDispatchEvents() const { return dispatchEvents_; }
  // Off: touch sets are dropped without reaching any handler.
  void setDispatchEvents(bool dispatchEvents) { dispatchEvents_ = dispatchEvents; }

  // A delegate already registered in the same list keeps its handler; the new one is dropped.
  void addStandardDelegate(CCTouchDelegate* delegate, int priority);
  void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
  // Null or unregistered delegates change nothing.
  void removeDelegate(CCTouchDelegate* delegate);
  void removeAllDelegates();

  void touchesBegan(CCSet* touches, CCEvent* event) override;
  void touchesMoved(CCSet* touches, CCEvent* event) override;
  void touchesEnded(CCSet* touches, CCEvent* event) override;
  void touchesCancelled(CCSet* touches, CCEvent* event) override;

  // One dispatch of one phase (CCTOUCHBEGAN .. CCTOUCHCANCELLED).
  void touches(CCSet* touches, CCEvent* event, unsigned int index);

  CCArray* getTargetedHandlers() const { return targetedHandlers_; }
  CCArray* getStandardHandlers() const { return standardHandlers_; }

 private:
  void addHandler(CCTouchHandler* handler, bool targeted);
  void forceAddHandler(CCTouchHandler* handler, CCArray* list);
  void forceRemoveDelegate(CCTouchDelegate* delegate);
  void forceRemoveAllDelegates();

  CCArray* targetedHandlers_;  // retained; sorted by priority
  CCArray* standardHandlers_;  // retained; sorted by priority
  bool locked_;
  bool toAdd_;
  bool toRemove_;
  CCArray* handlersToAdd_;            // retained
  ccPointerArray* handlersToRemove_;  // delegates, not retained
  bool toQuit_;
  bool dispatchEvents_;
  int handlerHelperData_[ccTouchMax];
};

}  // namespace canvas
