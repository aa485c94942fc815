// The window surface on SDL2: an SDL window whose GLES2 context SDL makes through GLX's GLES2
// profile or through EGL (chosen by hint on X11, see WindowGLPath), SDL's event queue translated
// into window events, SDL's text input. A window that another X client destroys is reported as a
// quit, as a close is (see X11WindowWatch).
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "host/gl/WindowSurface.h"

namespace host {

class SdlWindowSurface : public WindowSurface {
 public:
  // Null (and a log line) on failure.
  static std::unique_ptr<SdlWindowSurface> create(const std::string& title, int width, int height,
                                                  const WindowFormat& format);
  ~SdlWindowSurface() override;

  bool makeCurrent() override;
  bool present() override;
  int pixelWidth() const override;
  int pixelHeight() const override;
  bool resize(int width, int height) override;
  unsigned framebuffer() const override { return 0; }
  bool readPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) override;

  int pumpEvents(WindowEvents& events) override;
  void startTextInput() override;
  void stopTextInput() override;
  bool isTextInputActive() const override;

  uint32_t windowId() const { return SDL_GetWindowID(window_); }

 private:
  SdlWindowSurface() = default;
  // The window and its context on the loaded GL library; null (and a log line) on failure.
  static std::unique_ptr<SdlWindowSurface> open(const std::string& title, int width, int height,
                                                const WindowFormat& format);
  // Translates one event; false when it is not this window's.
  bool translate(const SDL_Event& event, WindowEvents& events);
  float toPixelsX(int x) const;
  float toPixelsY(int y) const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  unsigned long x11Window_ = 0;  // 0 off X11
  bool lossReported_ = false;
};

}  // namespace host
