// Connects SDL's own text input to the keyboard where no window surface does it (tests without a
// window): the keyboard starts and stops SDL's text input as responders come and go, and each SDL
// event handed here becomes typed text or the backspace and return keys. A program's window
// feeds the keyboard through its input mapping instead.
#pragma once

union SDL_Event;

namespace host {

class SdlTextInput {
 public:
  // Lets Keyboard::shared() switch SDL's text input on and off.
  static void install();
  // True when the event was keyboard input and went to the keyboard's responder.
  static bool handleEvent(const SDL_Event& event);
};

}  // namespace host
