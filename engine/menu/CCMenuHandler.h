// The callback of a menu item: a target object (not retained) and one of its member functions
// taking the sender (the item). Virtual member functions dispatch through the target as usual.
#pragma once

#include "engine/base/CCObject.h"

namespace canvas {

typedef void (CCObject::*SEL_MenuHandler)(CCObject* sender);

// Turns a member function of a subclass into a menu handler selector.
#define menu_selector(_SELECTOR) static_cast<canvas::SEL_MenuHandler>(&_SELECTOR)

struct CCMenuHandler {
  CCObject* target = nullptr;  // not retained
  SEL_MenuHandler selector = nullptr;

  bool isEmpty() const { return target == nullptr || selector == nullptr; }
  // Calls the handler with the sender; an empty handler does nothing.
  void call(CCObject* sender) const {
    if (!isEmpty()) (target->*selector)(sender);
  }
};

}  // namespace canvas
