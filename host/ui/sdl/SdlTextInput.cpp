// SDL text input to the keyboard.
#include "host/ui/sdl/SdlTextInput.h"

#include <SDL.h>

#include "host/ui/Keyboard.h"

namespace host {

void SdlTextInput::install() {
  // The lambda captures nothing, so it stays valid for as long as the keyboard keeps it.
  Keyboard::shared().setTextInputSwitch([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
}

// SDL_TEXTINPUT carries UTF-8 text. Any other key returns false, so the caller can still handle
// it.
bool SdlTextInput::handleEvent(const SDL_Event& event) {
  Keyboard& keyboard = Keyboard::shared();
  switch (event.type) {
    case SDL_TEXTINPUT:
      keyboard.insertText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: keyboard.deleteBackward(); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: keyboard.insertReturn(); return true;
        default: return false;
      }
    default: return false;
  }
}

}  // namespace host
