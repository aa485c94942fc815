// A view that shows text: a font by name (through the host's font map), a colour, an
// alignment, a number of lines and an optional shadow. Subclasses change how the text is drawn
// by overriding drawTextInRect (an outlined label draws it twice: stroked, then filled).
// Labels take no touches.
#pragma once

#include <memory>
#include <string>

#include "host/ui/FontDescriptor.h"
#include "host/ui/TextContext.h"
#include "host/ui/View.h"

namespace host {

class Image;

class Label : public View {
 public:
  explicit Label(Rect frame = Rect());
  std::string runtimeClassName() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  Color textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  const FontDescriptor& font() const { return font_; }
  void setFont(const FontDescriptor& font) { font_ = font; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // 0: as many lines as fit; 1 (the default): one line.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines) { numberOfLines_ = lines < 0 ? 0 : lines; }
  // No shadow is drawn while the shadow colour is clear (the default).
  Color shadowColor() const { return shadowColor_; }
  void setShadowColor(const Color& color) { shadowColor_ = color; }
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size offset) { shadowOffset_ = offset; }

  // Draws the label's text with its current colour and shadow into context, in rect.
  virtual void drawTextInRect(TextContext& context, const Rect& rect);

  Size sizeThatFits(Size available) const override;
  void drawContent(ViewPainter& painter) override;

  // The text as last drawn (kept until the text or a text property changes).
  std::shared_ptr<Image> renderedText(float scale);

 private:
  struct Key {
    std::string text;
    FontDescriptor font;
    Color color, shadowColor;
    Size shadowOffset, size;
    TextAlignment alignment;
    int lines;
    float scale;
    bool operator==(const Key& o) const;
  };
  Key currentKey(float scale) const;

  std::string text_;
  Color textColor_ = Color::black();
  FontDescriptor font_ = FontDescriptor::system(17);
  TextAlignment alignment_ = TextAlignment::Left;
  int numberOfLines_ = 1;
  Color shadowColor_ = Color::clear();
  Size shadowOffset_{0, -1};
  std::shared_ptr<Image> rendered_;
  Key renderedKey_{};
};

}  // namespace host
