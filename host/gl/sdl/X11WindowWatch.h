// A window of this program destroyed by another X client (a window tool, a misbehaving window
// manager) is noticed here instead of ending the process: Xlib's default error handler prints the
// error and exits as soon as a request names the window that is gone. One process-wide X error
// handler takes the errors that name a watched window as missing as "this window is lost", and
// from then on every error about that window, whatever its code; it passes every other error to
// the handler that was there before it. Only the SDL window backend uses this.
#pragma once

#include <SDL2/SDL.h>

namespace host {

// Starts watching the X window under an SDL window and returns it; 0 (nothing watched) when the
// window is not on X11. The error handler is installed with the first. Main thread.
unsigned long watchX11Window(SDL_Window* window);
// True once an error showed the watched window gone. Any thread.
bool x11WindowLost(unsigned long window);
// Stops watching a window the program destroyed itself. A lost window stays watched, as errors
// about it may still arrive while its resources are freed. Main thread.
void forgetX11Window(unsigned long window);

}  // namespace host
