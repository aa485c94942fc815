// Wraps one keypad delegate in the dispatcher's list; keeps the delegate alive (through its
// CCObject side) for the handler's lifetime.
#pragma once

#include "engine/base/CCObject.h"
#include "engine/keypad/CCKeypadDelegate.h"

namespace canvas {

class CCKeypadHandler : public CCObject {
 public:
  CCKeypadHandler() = default;
  ~CCKeypadHandler() override;

  // A new autoreleased handler, or null when initialisation fails.
  static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* delegate);

  // Stores and retains the delegate.
  virtual bool initWithDelegate(CCKeypadDelegate* delegate);
  CCKeypadDelegate* getDelegate() const { return delegate; }

 private:
  CCKeypadDelegate* delegate = nullptr;  // retained through its CCObject side, when it has one
};

}  // namespace canvas
