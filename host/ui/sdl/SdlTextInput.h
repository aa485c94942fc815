// Connects SDL's text input to the imitated keyboard: the keyboard starts and stops SDL's text
// input as responders come and go, and the main loop hands each SDL event here, which turns
// text-input events into typed text and the backspace and return keys into their calls.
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
