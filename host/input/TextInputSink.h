// The current text-input responder: receives typed text, backspaces and the input method's
// provisional (marked) text.
#pragma once

#include <string>

namespace host {

class TextInputSink {
 public:
  virtual ~TextInputSink() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  // Empty text: no marked text any more.
  virtual void setMarkedText(const std::string& utf8) = 0;
};

}  // namespace host
