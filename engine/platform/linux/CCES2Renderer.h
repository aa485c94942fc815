// The renderer behind the GL view: owns the drawing surface (a window, or an offscreen
// framebuffer) with its GLES2 context, sizes it, and presents finished frames. Which kind of
// surface is made is decided here, once, with the offscreen surface as the fallback.
#pragma once

#include <memory>
#include <string>

#include "host/gl/Surface.h"
#include "host/gl/WindowSurface.h"

namespace canvas {

enum class CCSurfaceKind { Window, Offscreen };

class CCES2Renderer {
 public:
  // depthFormat: the depth buffer's GL format (0: none); pixelFormat: 0x8D62 (RGB565) or 0x8058
  // (RGBA8). A window opens fitted to the screen (the frame of width x height is drawn scaled
  // into it). A window that cannot be opened falls back to an offscreen surface (a log line says
  // so). Multisampling is not offered (a log line says so when asked). Null when no GLES2 context
  // can be made at all.
  static std::unique_ptr<CCES2Renderer> create(CCSurfaceKind kind, const std::string& title, int width,
                                               int height, unsigned depthFormat, unsigned pixelFormat,
                                               bool multiSampling, unsigned samples);
  ~CCES2Renderer();

  // Gives an offscreen drawable the size (pixels) and reads the size back; a window keeps its own
  // size (it fits the screen and the person may resize it). False (with a log line) when the
  // surface refuses.
  bool resizeFromLayer(int width, int height);
  bool makeCurrent();
  // Presents the frame; a failed present is logged and otherwise ignored.
  void present();

  int backingWidth() const { return backingWidth_; }
  int backingHeight() const { return backingHeight_; }
  unsigned defaultFrameBuffer() const { return surface_->framebuffer(); }
  unsigned depthFormat() const { return depthFormat_; }
  unsigned pixelFormat() const { return pixelFormat_; }
  // The surface that stands for the drawable and its context (owned here).
  host::Surface* context() const { return surface_.get(); }
  // The window, or null for an offscreen surface.
  host::WindowSurface* window() const { return window_; }
  std::string description() const;

 private:
  CCES2Renderer() = default;

  std::unique_ptr<host::Surface> surface_;
  host::WindowSurface* window_ = nullptr;  // the surface when it is a window
  int backingWidth_ = 0;
  int backingHeight_ = 0;
  unsigned depthFormat_ = 0;
  unsigned pixelFormat_ = 0;
};

}  // namespace canvas
