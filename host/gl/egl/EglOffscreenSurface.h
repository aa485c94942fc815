// The offscreen surface on EGL: a GLES2 context made current without a window (surfaceless, or
// with a 1x1 pbuffer as the fallback) and a colour + depth framebuffer object of the given size.
#pragma once

#include <EGL/egl.h>

#include <memory>

#include "host/gl/Surface.h"

namespace host {

class EglOffscreenSurface : public Surface {
 public:
  // Use create(); null when EGL or the framebuffer cannot be set up.
  static std::unique_ptr<EglOffscreenSurface> create(int width, int height);
  ~EglOffscreenSurface() override;

  bool makeCurrent() override;
  bool present() override;
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  bool resize(int width, int height) override;
  unsigned framebuffer() const override { return framebuffer_; }
  bool readPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) override;

 private:
  EglOffscreenSurface() = default;
  bool setUp(int width, int height);
  bool buildFramebuffer(int width, int height);
  void freeFramebuffer();

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface pbuffer_ = EGL_NO_SURFACE;  // only on the fallback path
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace host
