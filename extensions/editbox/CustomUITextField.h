// The native text field of an edit box: a host text field whose text is inset from every edge by
// a padding (in the field's own points; the edit box's 5 design points converted by its owner).
#pragma once

#include "host/ui/TextField.h"

namespace canvas {
namespace extension {

class CustomUITextField : public host::TextField {
 public:
  explicit CustomUITextField(host::Rect frame = host::Rect()) : host::TextField(frame) {}
  std::string runtimeClassName() const override { return "CustomUITextField"; }

  float padding() const { return padding_; }
  void setPadding(float padding) { padding_ = padding; }

  host::Rect textRectForBounds(const host::Rect& bounds) const override;
  host::Rect editingRectForBounds(const host::Rect& bounds) const override;

 private:
  float padding_ = 5;
};

}  // namespace extension
}  // namespace canvas
