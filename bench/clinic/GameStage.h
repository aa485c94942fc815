// Where the game's benchmark scenes run: the generated app bundle with its asset key, a
// temporary app home, a manual clock moved 1/60 s a frame, the seeded random source, and the
// engine's GL view at a device profile (offscreen or in a window) with the launch's own screen
// set-up. One frame is one pass of the main run loop, as in the program; the stage times the
// engine's part of it (from the pass's start to the present) and the present itself.
// Depends on the engine, the game and the app's screen set-up. Main thread; one stage at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/device/DeviceProfile.h"
#include "host/foundation/ManualClock.h"
#include "support/BenchClock.h"
#include "support/BenchStage.h"

namespace canvas {
class CCScene;
class EAGLView;
}  // namespace canvas

namespace bench {

// The program's device presets by name ("phone", "tablet"); false for another name.
bool deviceProfileNamed(const std::string& name, host::DeviceProfile& profile);

class GameStage {
 public:
  // Null (and a line on standard error) when the device is unknown or the surface cannot be made
  // (a window needs a display).
  static std::unique_ptr<GameStage> create(SurfaceKind kind, const std::string& device, unsigned seed);
  ~GameStage();
  GameStage(const GameStage&) = delete;
  GameStage& operator=(const GameStage&) = delete;

  // Runs the scene (the first), or replaces the running one and draws a frame of it.
  void show(canvas::CCScene* scene);
  // One frame: window events read, the clock moved 1/60 s, one pass of the main run loop.
  // Answers its wall time in ms.
  double frame();
  // Frames for the given seconds of wall time (at least one).
  void framesFor(double seconds);

  // Totals since the last reset: thread CPU from each frame's start to its present (the update,
  // the visit and the driver's work on this thread), and the presents' wall time.
  void resetTimers();
  double engineCpuMs() const { return engineCpuMs_; }
  double presentMs() const { return presentMs_; }
  int framesPresented() const { return presented_; }

  // Writes what the surface shows as a PNG; false when it cannot be read or written.
  bool saveScreenshot(const std::string& path);
  // The device's frame, "640x1136" and the like, and in a window that fits the screen the size the
  // frame is drawn at ("1536x2048-drawn-750x1000").
  std::string pixelSize() const;

 private:
  GameStage() = default;
  bool open(SurfaceKind kind, const host::DeviceProfile& device, unsigned seed);

  std::filesystem::path home_;
  host::ManualClock clock_;
  host::Clock* previousClock_ = nullptr;
  bool clockInstalled_ = false;
  canvas::EAGLView* view_ = nullptr;  // owned
  SurfaceKind kind_ = SurfaceKind::Offscreen;
  double frameCpuStart_ = 0, drawnCpu_ = 0, presentStart_ = 0;
  bool drawn_ = false;
  double engineCpuMs_ = 0, presentMs_ = 0;
  int presented_ = 0;
};

}  // namespace bench
