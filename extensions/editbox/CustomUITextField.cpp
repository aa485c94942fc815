// The edit box's native text field: padded text rectangles.
#include "extensions/editbox/CustomUITextField.h"

namespace canvas {
namespace extension {

host::Rect CustomUITextField::textRectForBounds(const host::Rect& bounds) const {
  return host::Rect(bounds.origin.x + padding_, bounds.origin.y + padding_, bounds.size.width - 2 * padding_,
                    bounds.size.height - 2 * padding_);
}

host::Rect CustomUITextField::editingRectForBounds(const host::Rect& bounds) const {
  return textRectForBounds(bounds);
}

}  // namespace extension
}  // namespace canvas
