// Text fields: editing through the keyboard, the delegate's say, and drawing.
#include "host/ui/TextField.h"

#include "host/ui/Image.h"
#include "host/ui/ViewPainter.h"

namespace host {

namespace {
// At most one field edits at a time; the destructor and endEditing clear this pointer so it never
// points at a dead field.
TextField* gCurrent = nullptr;  // not retained; cleared when the field stops editing or dies
}

TextField::TextField(Rect frame) : Control(frame) {}

TextField::~TextField() {
  if (gCurrent == this) gCurrent = nullptr;
  Keyboard::shared().resign(this);
}

TextField* TextField::current() { return gCurrent; }

// Counts lead bytes, and a lead of 0xF0 or above counts two units. For example, "é😀" gives 1 + 2 =
// 3.
std::size_t TextField::utf16Length(const std::string& utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
  }
  return units;
}

bool TextField::becomeFirstResponder() {
  // Already editing: true, without asking the delegate again.
  if (editing_) return true;
  if (!window()) return false;
  if (delegate_ && !delegate_->textFieldShouldBeginEditing(*this)) return false;
  TextField* previous = gCurrent;
  // The other field's delegate is asked before anything changes, so a refusal leaves both fields
  // as they were.
  if (previous && previous->delegate_ && !previous->delegate_->textFieldShouldEndEditing(*previous)) return false;
  // Keeps this field alive through delegate calls and actions that might drop its last owner.
  auto keep = sharedFromThis();
  // The keyboard passes straight to this field: it stays up while focus moves.
  Keyboard::shared().activate(this);
  // The previous field ends without being asked again; its end notices fire before this field's
  // begin notices.
  if (previous) previous->endEditing();
  editing_ = true;
  gCurrent = this;
  if (delegate_) delegate_->textFieldDidBeginEditing(*this);
  sendActions(kControlEventEditingDidBegin);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!editing_) return true;
  // endEditing never asks the delegate, which is why this method asks first and didMoveToWindow
  // can end editing unasked.
  if (delegate_ && !delegate_->textFieldShouldEndEditing(*this)) return false;
  endEditing();
  return true;
}

void TextField::endEditing() {
  auto keep = sharedFromThis();
  editing_ = false;
  if (gCurrent == this) gCurrent = nullptr;
  Keyboard::shared().resign(this);
  if (delegate_) delegate_->textFieldDidEndEditing(*this);
  sendActions(kControlEventEditingDidEnd);
}

void TextField::didMoveToWindow() {
  if (editing_ && !window()) endEditing();
}

void TextField::replaceEnd(std::size_t byteFrom, const std::string& replacement) {
  // Location and length are UTF-16 units for the delegate. Deleting back in "ab😀" replaces bytes
  // from 2, so location is 2 and length is 2.
  std::size_t location = utf16Length(text_.substr(0, byteFrom));
  std::size_t length = utf16Length(text_.substr(byteFrom));
  // A refusal leaves the text unchanged and sends no action.
  if (delegate_ && !delegate_->shouldChangeCharacters(*this, location, length, replacement)) return;
  // Everything from byteFrom to the end is replaced: inserts append with length 0, and deletes
  // drop the last character.
  text_ = text_.substr(0, byteFrom) + replacement;
  sendActions(kControlEventEditingChanged);
}

void TextField::insertText(const std::string& utf8) {
  if (!editing_ || utf8.empty()) return;
  replaceEnd(text_.size(), utf8);
}

void TextField::deleteBackward() {
  if (!editing_ || text_.empty()) return;
  std::size_t from = text_.size() - 1;
  while (from > 0 && (static_cast<unsigned char>(text_[from]) & 0xC0) == 0x80) --from;
  replaceEnd(from, "");
}

void TextField::insertReturn() {
  if (!editing_) return;
  // The delegate's answer is ignored: the action is sent regardless, and editing does not end
  // here.
  if (delegate_) delegate_->textFieldShouldReturn(*this);
  sendActions(kControlEventEditingDidEndOnExit);
}

void TextField::touchEnded(const Touch& touch) {
  // Read before Control::touchEnded, which may end the tracking. Only a tracked touch that lifts
  // inside the field focuses it.
  bool tracked = isTracking();
  Control::touchEnded(touch);
  if (tracked && pointInside(touch.locationInView(this))) becomeFirstResponder();
}

void TextField::drawContent(ViewPainter& painter) {
  Rect b = bounds();
  Rect area = editing_ ? editingRectForBounds(b) : textRectForBounds(b);
  std::string shown = text_;
  Color colour = textColor_;
  if (secure_) {
    shown.clear();
    // One bullet per UTF-16 unit, so a four-byte character shows two bullets.
    for (std::size_t i = 0; i < utf16Length(text_); ++i) shown += kBullet;
  }
  if (shown.empty()) {
    shown = placeholder_;
    // An empty field, secure or not, shows the placeholder in grey.
    colour = Color{0.7f, 0.7f, 0.7f, 1};
  }
  float scale = painter.contentScale();
  // The key holds every input to the image, so any change redraws it and otherwise the cached
  // image is reused. The caret is drawn separately and is not part of it.
  std::string key = shown + '\n' + font_.name + '\n' + std::to_string(font_.size) + ' ' + std::to_string(scale) + ' ' +
                    std::to_string(colour.r) + ' ' + std::to_string(colour.g) + ' ' + std::to_string(colour.b) + ' ' +
                    std::to_string(colour.a) + ' ' + std::to_string(int(alignment_)) + ' ' + std::to_string(area.origin.x) +
                    ' ' + std::to_string(area.origin.y) + ' ' + std::to_string(area.size.width) + ' ' +
                    std::to_string(area.size.height) + ' ' + std::to_string(b.size.width) + ' ' + std::to_string(b.size.height);
  if (!rendered_ || key != renderedKey_) {
    TextContext context(b.size, scale);
    // Drawn as one unwrapped line with no shadow.
    context.drawText(shown, font_, area, alignment_, 1, colour, Color::clear(), Size());
    rendered_ = Image::fromPixels(context.pixelWidth(), context.pixelHeight(), std::move(context.pixels()), scale);
    renderedKey_ = key;
  }
  if (rendered_) painter.drawImage(*rendered_, Rect(Point(), b.size));
  if (editing_) {
    // A caret after the text.
    float width = text_.empty() && !secure_ ? 0 : TextContext::measure(secure_ ? shown : text_, font_, 0, 1).width;
    float x = area.origin.x;
    // Centred text ends half its width right of the middle; right-aligned text ends at maxX.
    if (alignment_ == TextAlignment::Center) x = area.midX() + width / 2;
    else if (alignment_ == TextAlignment::Right) x = area.maxX();
    else x += width;
    // A 2-point bar as tall as the font size, centred vertically in the text area.
    painter.fillRect(Rect(x, area.midY() - font_.size / 2, 2, font_.size), textColor_);
  }
}

}  // namespace host
