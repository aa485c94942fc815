// Outline, then fill.
#include "app/MyLabel.h"

// The colour and shadow offset are saved because both passes change them. The colour is restored
// before the fill, and the offset after it.
void MyLabel::drawTextInRect(host::TextContext& context, const host::Rect& rect) {
  const host::Size shadowOffset = this->shadowOffset();
  const host::Color textColor = this->textColor();

  // The outline pass uses the label's own shadow offset.
  context.setLineWidth(1);
  context.setDrawingMode(host::TextContext::DrawingMode::Stroke);
  setTextColor(host::Color::black());
  host::Label::drawTextInRect(context, rect);

  context.setDrawingMode(host::TextContext::DrawingMode::Fill);
  setTextColor(textColor);
  setShadowOffset(host::Size{5, 5});
  host::Label::drawTextInRect(context, rect);
  setShadowOffset(shadowOffset);
}
