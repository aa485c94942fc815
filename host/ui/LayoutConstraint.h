// A layout constraint that places one view's centre relative to the centre of its superview:
// item.centre = superview's bounds centre + constant, along one axis. The owner (usually a view
// controller in updateViewConstraints and after layout) applies it; changing the constant takes
// effect at the next apply. Main thread.
#pragma once

#include <memory>

namespace host {

class View;

class LayoutConstraint {
 public:
  enum class Attribute { CenterX, CenterY };

  LayoutConstraint(const std::shared_ptr<View>& item, Attribute attribute, float constant = 0)
      : item_(item), attribute_(attribute), constant_(constant) {}

  float constant() const { return constant_; }
  void setConstant(float constant) { constant_ = constant; }
  Attribute attribute() const { return attribute_; }
  std::shared_ptr<View> item() const { return item_.lock(); }

  // Moves the item; false when the item is gone or has no superview (nothing moves).
  bool apply() const;

 private:
  std::weak_ptr<View> item_;  // not retained: the view tree owns it
  Attribute attribute_;
  float constant_;
};

}  // namespace host
