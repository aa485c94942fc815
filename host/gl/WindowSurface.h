// The window surface: a desktop window with a GLES2 context (through EGL) that presents each
// frame, reports its events in pixels and switches text input. The SDL backend in sdl/ builds it.
#pragma once

#include <memory>
#include <string>

#include "host/gl/Surface.h"
#include "host/input/SoftKeyboard.h"
#include "host/input/WindowEvents.h"

namespace host {

struct WindowFormat {
  bool rgb565 = false;  // 5-6-5 colour instead of 8 bits per channel
  int depthBits = 16;   // 0: no depth buffer
};

class WindowSurface : public Surface, public TextInputControl {
 public:
  // Hands every pending event of this window to events, oldest first; returns how many.
  virtual int pumpEvents(WindowEvents& events) = 0;
  virtual bool isTextInputActive() const = 0;
};

// Opens a window of the given size in pixels (a window under the offscreen video driver in
// tests). Null (and a log line) when the video system, the window or the GLES2 context fails.
std::unique_ptr<WindowSurface> createWindowSurface(const std::string& title, int pixelWidth, int pixelHeight,
                                                   const WindowFormat& format = WindowFormat());

}  // namespace host
