// Labels: text rendered into an image that the drawing pass shows over the label's bounds.
#include "host/ui/Label.h"

#include "host/ui/Image.h"
#include "host/ui/ViewPainter.h"

namespace host {

bool Label::Key::operator==(const Key& o) const {
  return text == o.text && font == o.font && color == o.color && shadowColor == o.shadowColor &&
         shadowOffset == o.shadowOffset && size == o.size && alignment == o.alignment && lines == o.lines &&
         scale == o.scale;
}

// Labels start with touches turned off, so they never take touches themselves.
Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::drawTextInRect(TextContext& context, const Rect& rect) {
  context.drawText(text_, font_, rect, alignment_, numberOfLines_, textColor_, shadowColor_, shadowOffset_);
}

Size Label::sizeThatFits(Size available) const {
  // A single-line label is measured with width 0 instead of the available width; any other line
  // count, 0 included, is measured against available.width.
  return TextContext::measure(text_, font_, numberOfLines_ == 1 ? 0 : available.width, numberOfLines_);
}

Label::Key Label::currentKey(float scale) const {
  return Key{text_, font_, textColor_, shadowColor_, shadowOffset_, bounds().size, alignment_, numberOfLines_, scale};
}

std::shared_ptr<Image> Label::renderedText(float scale) {
  Key key = currentKey(scale);
  // The cached image is reused only while the text, every text property, the bounds size and the
  // scale all match the last render; any change renders again.
  if (rendered_ && key == renderedKey_) return rendered_;
  rendered_.reset();
  renderedKey_ = key;
  // Empty text or empty bounds give null, but the key stays recorded; since rendered_ is null, the
  // next call checks again.
  if (text_.empty() || bounds().isEmpty()) return nullptr;
  TextContext context(bounds().size, scale);
  drawTextInRect(context, Rect(Point(), bounds().size));
  // The subclass may change and restore properties while drawing; the key is taken before.
  rendered_ = Image::fromPixels(context.pixelWidth(), context.pixelHeight(), std::move(context.pixels()), scale);
  return rendered_;
}

void Label::drawContent(ViewPainter& painter) {
  if (auto image = renderedText(painter.contentScale())) painter.drawImage(*image, Rect(Point(), bounds().size));
}

}  // namespace host
