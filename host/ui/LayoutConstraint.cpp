// Centre constraints.
#include "host/ui/LayoutConstraint.h"

#include "host/ui/View.h"

namespace host {

bool LayoutConstraint::apply() const {
  // An item the view tree has released, or one with no superview, returns false and nothing moves.
  auto item = item_.lock();
  View* parent = item ? item->superview() : nullptr;
  if (!parent) return false;
  Rect b = parent->bounds();
  Point c = item->center();
  // Example: bounds midX 160 with constant 10 puts the centre's x at 170; the other axis is left
  // as it was.
  if (attribute_ == Attribute::CenterX)
    c.x = b.midX() + constant_;
  else
    c.y = b.midY() + constant_;
  item->setCenter(c);
  return true;
}

}  // namespace host
