// A boxed 64-bit float.
#pragma once

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"

namespace canvas {

// Holds one double inside a reference-counted object so it can sit in the engine's object
// containers; no setter exists, so the value stays as constructed.
class CCDouble : public CCObject {
 public:
  explicit CCDouble(double value) : value_(value) {}

  // Autoreleased.
  static CCDouble* create(double value) {
    // The new object's single reference goes to the current autorelease pool, so a caller keeping
    // it past the pool's drain must retain it.
    auto* boxed = new CCDouble(value);
    boxed->autorelease();
    return boxed;
  }

  double getValue() const { return value_; }

  // Passing the CCDouble pointer lets overload resolution choose the visitor's operation for this
  // type.
  void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

 private:
  double value_;
};

}  // namespace canvas
