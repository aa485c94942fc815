// Switches a window's text input on and off (the window surface implements it); the keyboard
// turns it on while a responder takes input.
#pragma once

namespace host {

class TextInputControl {
 public:
  virtual ~TextInputControl() = default;
  virtual void startTextInput() = 0;
  virtual void stopTextInput() = 0;
};

}  // namespace host
