// A registered touch delegate with its priority (lower is asked first). Retains the delegate
// through its CCObject side.
#pragma once

#include "engine/base/CCObject.h"
#include "engine/touch/CCTouchDelegate.h"

namespace canvas {

class CCTouchHandler : public CCObject {
 public:
  CCTouchHandler();
  ~CCTouchHandler() override;

  // Stores and retains the delegate. False (with a log line) when the delegate is null or is not
  // a CCObject.
  virtual bool initWithDelegate(CCTouchDelegate* delegate, int priority);

  CCTouchDelegate* getDelegate() const { return delegate_; }
  int getPriority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }
  int getEnabledSelectors() const { return enabledSelectors_; }

 private:
  CCTouchDelegate* delegate_;  // retained through its CCObject side
  int priority_;
  int enabledSelectors_;
};

}  // namespace canvas
