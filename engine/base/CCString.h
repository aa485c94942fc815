// An object holding a byte string, with number and truth conversions and printf-style creation.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/base/CCObject.h"

namespace canvas {

class CCString : public CCObject {
 public:
  CCString();
  explicit CCString(const char* text);
  explicit CCString(const std::string& text);
  ~CCString() override;

  static CCString* create(const std::string& text);
  // The bytes up to the first zero byte; null when bytes is null. Autoreleased.
  static CCString* createWithData(const unsigned char* bytes, unsigned long length);
  // The text of a whole file (up to its first zero byte), read through the file utilities;
  // null when the file cannot be read. Autoreleased.
  static CCString* createWithContentsOfFile(const char* fileName);
  // printf-style; the result is cut to 102,399 bytes. Autoreleased.
  static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Replaces the text with the formatted one (cut to 102,399 bytes); false, text unchanged, when
  // the formatting buffer cannot be allocated.
  bool initWithFormat(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  const char* cString() const { return text_.c_str(); }
  unsigned int length() const { return static_cast<unsigned int>(text_.size()); }
  const std::string& text() const { return text_; }

  // atoi/atof of the text; 0 for an empty text.
  int intValue() const;
  float floatValue() const;
  double doubleValue() const;
  // False for "", "0" and "false" exactly; true for every other text.
  bool boolValue() const;
  // strcmp of the text with another.
  int compare(const char* other) const;

  // True for a CCString with the same bytes.
  bool isEqual(const CCObject* other) override;
  // A new string with the same text, owned by the caller.
  CCObject* copyWithTarget(CCCopyTarget* target) override;
  void acceptVisitor(CCDataVisitor& visitor) override;

 private:
  std::string text_;
};

}  // namespace canvas
