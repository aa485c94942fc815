// A one-line text field: text or a placeholder drawn in its text rectangle, secure entry shown
// as bullets, keyboard traits that callers set and read, and a delegate that may refuse to begin
// or end editing, refuse a change or handle the return key. It edits while it is the first
// responder: a tap inside or becomeFirstResponder gives it the keyboard (see Keyboard), and the
// typed text, deletions and return key come from there. Edits happen at the end of the text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "host/ui/Control.h"
#include "host/ui/FontDescriptor.h"
#include "host/ui/Keyboard.h"
#include "host/ui/TextContext.h"

namespace host {

class Image;
class TextField;

// Every answer defaults to yes and every notice to nothing. Not retained by the field.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual bool textFieldShouldEndEditing(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
  // The characters in [location, location + length) (UTF-16 units) are about to become
  // replacement.
  virtual bool shouldChangeCharacters(TextField&, std::size_t /*location*/, std::size_t /*length*/,
                                      const std::string& /*replacement*/) {
    return true;
  }
  virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class KeyboardType { Default = 0, NumbersAndPunctuation = 2, URL = 3, PhonePad = 5, EmailAddress = 7, DecimalPad = 8 };
enum class ReturnKeyType { Default = 0, Go = 1, Search = 6, Send = 7, Done = 9 };
enum class AutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class AutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };

class TextField : public Control, public TextInputResponder {
 public:
  explicit TextField(Rect frame = Rect());
  ~TextField() override;
  std::string runtimeClassName() const override { return "TextField"; }

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& text) { placeholder_ = text; }
  const FontDescriptor& font() const { return font_; }
  void setFont(const FontDescriptor& font) { font_ = font; }
  Color textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }

  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  AutocorrectionType autocorrectionType() const { return autocorrection_; }
  void setAutocorrectionType(AutocorrectionType type) { autocorrection_ = type; }
  AutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
  void setAutocapitalizationType(AutocapitalizationType type) { autocapitalization_ = type; }

  TextFieldDelegate* delegate() const { return delegate_; }
  void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

  // False when the field is not in a window, the delegate refuses, or the current responder
  // will not let go.
  bool becomeFirstResponder();
  // True when the field is not editing; false when the delegate refuses to end.
  bool resignFirstResponder();
  bool isFirstResponder() const { return editing_; }
  bool isEditing() const { return editing_; }
  // The field that edits now, or null.
  static TextField* current();

  // Where the text is drawn; override to inset it.
  virtual Rect textRectForBounds(const Rect& bounds) const { return bounds; }
  virtual Rect editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

  // Keyboard input (TextInputResponder).
  void insertText(const std::string& utf8) override;
  void deleteBackward() override;
  void insertReturn() override;

  void touchEnded(const Touch& touch) override;
  void drawContent(ViewPainter& painter) override;

  // Length of UTF-8 text in UTF-16 units.
  static std::size_t utf16Length(const std::string& utf8);
  static constexpr const char* kBullet = "\xE2\x97\x8F";

 protected:
  // A field that leaves its window while editing stops editing (the delegate is told, not asked).
  void didMoveToWindow() override;

 private:
  void endEditing();
  void replaceEnd(std::size_t byteFrom, const std::string& replacement);

  std::string text_;
  std::string placeholder_;
  FontDescriptor font_ = FontDescriptor::system(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  bool secure_ = false;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  AutocorrectionType autocorrection_ = AutocorrectionType::Default;
  AutocapitalizationType autocapitalization_ = AutocapitalizationType::None;
  TextFieldDelegate* delegate_ = nullptr;  // not retained
  bool editing_ = false;
  // The text image as last drawn, and what it was drawn from.
  std::shared_ptr<Image> rendered_;
  std::string renderedKey_;
};

}  // namespace host
