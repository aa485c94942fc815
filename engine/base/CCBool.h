// A boxed truth value.
#pragma once

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCObject.h"

namespace canvas {

// Its value is set once in the constructor and has no setter.
class CCBool : public CCObject {
 public:
  explicit CCBool(bool value) : value_(value) {}

  // Autoreleased.
  static CCBool* create(bool value) {
    auto* boxed = new CCBool(value);
    boxed->autorelease();
    return boxed;
  }

  bool getValue() const { return value_; }

  // Calls the CCBool overload rather than visitObject, so visitors receive the exact type.
  void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

 private:
  bool value_;
};

}  // namespace canvas
