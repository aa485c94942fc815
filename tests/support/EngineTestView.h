// A GL view for engine tests: presents to an offscreen surface when given one (GL tests), or
// only counts frames (logic tests without GL). Header-only, for test executables that link the
// engine. The product's own views come with the platform layer.
#pragma once

#include "engine/platform/CCEGLViewProtocol.h"
#include "host/gl/Surface.h"

namespace testsupport {

class EngineTestView : public canvas::CCEGLViewProtocol {
 public:
  // Frame size = the surface's pixel size, or the given size without a surface.
  explicit EngineTestView(host::Surface* surface, float width = 0, float height = 0) : surface_(surface) {
    if (surface_) {
      setFrameSize(static_cast<float>(surface_->pixelWidth()), static_cast<float>(surface_->pixelHeight()));
    } else {
      setFrameSize(width, height);
    }
  }

  void end() override { ++ends; }
  bool isOpenGLReady() override { return surface_ != nullptr; }
  void swapBuffers() override {
    ++swaps;
    if (surface_) surface_->present();
  }
  void setIMEKeyboardState(bool) override {}

  int swaps = 0;
  int ends = 0;

 private:
  host::Surface* surface_;  // not owned
};

}  // namespace testsupport
