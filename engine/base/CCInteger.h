// A boxed signed 32-bit integer.
#pragma once

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"

namespace canvas {

// Wraps an int in a reference-counted object for storing in object containers; it has no setter,
// so the value is fixed once constructed.
class CCInteger : public CCObject {
 public:
  explicit CCInteger(int value) : value_(value) {}

  // Autoreleased.
  static CCInteger* create(int value) {
    // The one construction reference is handed to the autorelease pool, so the caller must retain
    // the result to keep it after the drain.
    auto* boxed = new CCInteger(value);
    boxed->autorelease();
    return boxed;
  }

  int getValue() const { return value_; }

  // Hands over a CCInteger pointer, so the visitor's overload matching that type runs.
  void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

 private:
  int value_;
};

}  // namespace canvas
