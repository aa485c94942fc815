// A boxed 32-bit float.
#pragma once

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"

namespace canvas {

// Boxes one float as a reference-counted object; the value is set only by the constructor and is
// read back unchanged.
class CCFloatNumber : public CCObject {
 public:
  explicit CCFloatNumber(float value) : value_(value) {}

  // Autoreleased.
  static CCFloatNumber* create(float value) {
    // The construction reference is handed to the autorelease pool, so the result disappears at
    // the next drain unless retained.
    auto* boxed = new CCFloatNumber(value);
    boxed->autorelease();
    return boxed;
  }

  float getValue() const { return value_; }

  // Calls visit with a CCFloatNumber pointer, so the visitor's overload for that type is the one
  // chosen.
  void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

 private:
  float value_;
};

}  // namespace canvas
