// The renderer: surface choice with its fallback, sizing and presenting.
#include "engine/platform/linux/CCES2Renderer.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/base/CCLog.h"
#include "host/gl/OffscreenSurface.h"

namespace canvas {

std::unique_ptr<CCES2Renderer> CCES2Renderer::create(CCSurfaceKind kind, const std::string& title, int width,
                                                     int height, unsigned depthFormat, unsigned pixelFormat,
                                                     bool multiSampling, unsigned samples) {
  std::unique_ptr<CCES2Renderer> renderer(new CCES2Renderer());
  renderer->depthFormat_ = depthFormat;
  renderer->pixelFormat_ = pixelFormat;
  if (multiSampling) CCLog("multisampling (%u samples) is not available; drawing without it", samples);
  if (kind == CCSurfaceKind::Window) {
    host::WindowFormat format;
    format.rgb565 = pixelFormat == 0x8D62;
    format.depthBits = depthFormat == 0 ? 0 : (depthFormat == 0x81A5 ? 16 : 24);
    // The view's frame is the device's screen, which may not fit the desktop's: the window fits
    // the screen and the view draws its frame scaled into it.
    format.fitToScreen = true;
    std::unique_ptr<host::WindowSurface> window = host::createWindowSurface(title, width, height, format);
    if (window) {
      renderer->window_ = window.get();
      renderer->surface_ = std::move(window);
    } else {
      CCLog("no window could be opened; drawing offscreen");
    }
  }
  if (!renderer->surface_) renderer->surface_ = host::createOffscreenSurface(width, height);
  if (!renderer->surface_ || !renderer->surface_->makeCurrent()) return nullptr;
  renderer->backingWidth_ = renderer->surface_->pixelWidth();
  renderer->backingHeight_ = renderer->surface_->pixelHeight();
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) CCLog("OpenGL error 0x%04X in %s %d\n", error, __FUNCTION__, __LINE__);
  return renderer;
}

CCES2Renderer::~CCES2Renderer() { CCLogDebug("deallocing %s", description().c_str()); }

bool CCES2Renderer::resizeFromLayer(int width, int height) {
  // A window keeps the size the person gave it; only an offscreen drawable takes the frame's.
  if (!window_ && !surface_->resize(width, height)) {
    CCLog("failed to call context");
    return false;
  }
  backingWidth_ = surface_->pixelWidth();
  backingHeight_ = surface_->pixelHeight();
  CCLogDebug("surface size: %dx%d", backingWidth_, backingHeight_);
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) CCLog("OpenGL error 0x%04X in %s %d\n", error, __FUNCTION__, __LINE__);
  return true;
}

bool CCES2Renderer::makeCurrent() { return surface_->makeCurrent(); }

void CCES2Renderer::present() {
  if (!surface_->present()) CCLog("failed to present the frame");
}

std::string CCES2Renderer::description() const {
  char text[96];
  std::snprintf(text, sizeof text, "<CCES2Renderer = %08X | size = %ix%i>",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)), backingWidth_, backingHeight_);
  return text;
}

}  // namespace canvas
