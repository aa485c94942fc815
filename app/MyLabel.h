// The outlined label of the more-apps screen: its text is drawn twice in the same place, first
// as a black outline one point wide, then filled in the label's own colour with the shadow
// offset (5, 5); the label's own shadow offset is kept.
#pragma once

#include "host/ui/Label.h"

class MyLabel : public host::Label {
 public:
  explicit MyLabel(host::Rect frame = host::Rect()) : host::Label(frame) {}
  std::string runtimeClassName() const override { return "MyLabel"; }

  void drawTextInRect(host::TextContext& context, const host::Rect& rect) override;
};
