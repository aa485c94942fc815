// One registration in the notification centre: a target's member function under a name, with an
// optional sender filter. Neither the target nor the object is retained: a target removes its
// observers before it is destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCObject.h"

namespace canvas {

// A member function of a CCObject subclass taking one object.
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);

// Turns a member function of a subclass into a SEL_CallFuncO.
#define callfuncO_selector(_SELECTOR) static_cast<canvas::SEL_CallFuncO>(&_SELECTOR)

class CCNotificationObserver : public CCObject {
 public:
  // A null name is stored as the empty name.
  CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* object);

  // Calls the target's selector with object, or with the observer's own object when object is null.
  void performSelector(CCObject* object);

  virtual CCObject* getTarget() { return target; }
  virtual SEL_CallFuncO getSelector() { return selector; }
  virtual const char* getName() { return name.c_str(); }
  virtual CCObject* getObject() { return object; }
  virtual int32_t getHandler() { return handler; }
  virtual void setHandler(int32_t value) { handler = value; }

 private:
  CCObject* target;  // not retained
  SEL_CallFuncO selector;
  std::string name;
  CCObject* object;  // not retained; may be null
  int32_t handler = 0;
};

}  // namespace canvas
