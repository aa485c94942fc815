// The window surface: a desktop window with a GLES2 context (through EGL) that presents each
// frame, reports its events in pixels and switches text input. The SDL backend in sdl/ builds it.
#pragma once

#include <memory>
#include <string>

#include "host/gl/Surface.h"
#include "host/input/TextInputControl.h"
#include "host/input/WindowEvents.h"

namespace host {

// How a window's GLES2 context reaches the X server: through EGL, or through GLX with its
// GLES2 profile (whose software path presents through the X server's shared memory).
// Automatic takes the faster measured on llvmpipe, GLX, and falls back to EGL where GLX fails.
enum class WindowGLPath { Automatic, EGL, GLX };

struct WindowFormat {
  bool rgb565 = false;  // 5-6-5 colour instead of 8 bits per channel
  int depthBits = 16;   // 0: no depth buffer
  WindowGLPath glPath = WindowGLPath::Automatic;
  int swapInterval = 1;  // 1: wait for the vertical blank; 0: present at once
  // The size given is a picture's: the window opens at that size where it fits the screen's usable
  // area (less a margin), else at the largest size of the picture's aspect that fits, centred
  // there, and can be resized; the picture is then drawn fitted into it (PictureFit). A video
  // driver without a screen (offscreen, dummy) has nothing to fit: the window takes the size given.
  bool fitToScreen = false;
};

class WindowSurface : public Surface, public TextInputControl {
 public:
  // Hands every pending event of this window to events, oldest first; returns how many.
  virtual int pumpEvents(WindowEvents& events) = 0;
  virtual bool isTextInputActive() const = 0;
};

// Opens a window of the given size in pixels, or fitted to the screen (WindowFormat::fitToScreen)
// (a window under the offscreen video driver in tests). Null (and a log line, and the reason in
// lastSurfaceError) when the video system, the window or the GLES2 context fails.
std::unique_ptr<WindowSurface> createWindowSurface(const std::string& title, int pixelWidth, int pixelHeight,
                                                   const WindowFormat& format = WindowFormat());

// Whether windows can be shown to a person: the video system starts on the driver of a display
// named by DISPLAY or WAYLAND_DISPLAY (or on the one SDL_VIDEODRIVER names, unless that is SDL's
// offscreen or dummy driver, which only draw into memory; without a display SDL would fall back to
// one of them). False with the reason, naming the display variables, otherwise.
bool displayAvailable(std::string& reason);

// The GL path this process's windows use (Automatic before the first window opened).
WindowGLPath windowGLPath();

}  // namespace host
