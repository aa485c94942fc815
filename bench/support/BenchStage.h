// Where a benchmark scene runs: the engine's director on an offscreen surface (no display needed)
// or in an SDL window, with a GL view that times each present. One frame is the director's own
// frame (scheduler, clear, visit, present) followed by the autorelease pool's drain.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/CCEGLViewProtocol.h"
#include "host/gl/Surface.h"
#include "host/gl/WindowSurface.h"
#include "support/BenchClock.h"

namespace canvas {
class CCScene;
}

namespace bench {

enum class SurfaceKind { Offscreen, Window };

const char* surfaceName(SurfaceKind kind);

class BenchStage {
 public:
  // Null (and a line on standard error) when the surface cannot be made (no display for a window).
  // path picks the window's GL path (ignored offscreen).
  static std::unique_ptr<BenchStage> create(SurfaceKind kind, int width, int height,
                                            host::WindowGLPath path = host::WindowGLPath::Automatic);
  ~BenchStage();

  // Replaces the running scene and draws one frame of it.
  void show(canvas::CCScene* scene);
  // One director frame plus the pool drain; answers its wall time in ms.
  double frame();
  // Saves what the surface shows as a PNG; false when it cannot be read or written.
  bool saveScreenshot(const std::string& path);
  // The present time of the frames since the last reset.
  PhaseTimer& presentTimer() { return presentTimer_; }
  host::Surface& surface() { return *surface_; }
  SurfaceKind kind() const { return kind_; }

 private:
  BenchStage() = default;
  std::unique_ptr<host::Surface> surface_;
  host::WindowSurface* window_ = nullptr;  // not owned: surface_ when it is a window
  SurfaceKind kind_ = SurfaceKind::Offscreen;
  PhaseTimer presentTimer_{false};
};

}  // namespace bench
