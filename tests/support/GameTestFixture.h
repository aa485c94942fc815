// The fixture of the game and kit tests: the generated app bundle with its cipher key, a temporary app home,
// a manual clock, a seeded host::Random, the engine's GL view drawing offscreen at a device profile (320x480,
// 640x1136 or 768x1024 pixels) with the launch's screen set-up, frames ticked by hand, synthetic touches
// through the GL view (a finger still down when the test ends is lifted by a cancel, since the engine keeps
// its touches for the whole process), and a record of what the audio facade was asked. Depends on the engine,
// the audio facade and the bridge's screen set-up.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PixelCheck.h"
#include "TempDir.h"
#include "audio/SimpleAudioEngineListener.h"
#include "engine/base/CCGeometry.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/ScopedClock.h"

namespace canvas {
class CCDirector;
class CCScene;
class EAGLView;
}  // namespace canvas

namespace gametest {

// A device to open the GL view on: its frame in pixels, its screen scale and its idiom, with what
// the launch's screen set-up makes of it (resources per point, design size, resource folder).
struct DeviceScreen {
  const char* name;
  int pixelWidth;
  int pixelHeight;
  float scale;
  host::DeviceIdiom idiom;
  float hdFactor;
  float designWidth;
  float designHeight;
  const char* resourceFolder;
};

// Test names and failure messages show the screen's name.
inline void PrintTo(const DeviceScreen& screen, std::ostream* out) { *out << screen.name; }

// A 3.5-inch phone at scale 1 (design 320x480, "iphone" resources).
extern const DeviceScreen kPhone320x480;
// A 4-inch phone at scale 2 (design 320x568, "ipad" resources).
extern const DeviceScreen kPhone640x1136;
// A tablet at scale 1 (design 384x512, "ipad" resources).
extern const DeviceScreen kTablet768x1024;
// The tablet at its own pixel size: scale 2, four pixels a design point (design 384x512, "ipad").
extern const DeviceScreen kTablet1536x2048;
// The three, in that order (for parameterised tests).
const std::vector<DeviceScreen>& allScreens();

// The seed every test starts host::Random with.
constexpr uint32_t kDefaultSeed = 20;

class GameTestFixture : public ::testing::Test {
 public:
  GameTestFixture();
  ~GameTestFixture() override;

  // Opens the GL view offscreen at the device and runs the launch's screen set-up on it (screen
  // flags, content scale, design resolution, resource folder). Once per test.
  void openScreen(const DeviceScreen& screen);

  canvas::CCDirector* director();
  canvas::EAGLView* view() { return view_; }
  const DeviceScreen& screen() const { return screen_; }
  // The design size (the director's visible size).
  canvas::CCExtent visibleSize();

  // Runs the scene as the first one (drawing its first frame), or replaces the running one.
  void runScene(canvas::CCScene* scene);
  // One display refresh: the clock moves 1/60 s, the main run loop runs once, the director draws.
  void tick(int frames = 1);
  // Ticks as many frames as cover the time (rounded up to whole frames).
  void advance(double seconds);
  // The running scene (null before runScene).
  canvas::CCScene* runningScene();

  // Touches at design points in GL coordinates (origin bottom-left), sent through the GL view as
  // the window's pixels. A touch down and not up by the end of the test is cancelled there.
  void touchDown(float x, float y, int id = 0);
  void touchMove(float x, float y, int id = 0);
  void touchUp(float x, float y, int id = 0);
  void tap(float x, float y, int id = 0);
  void tap(const canvas::CCPoint& p) { tap(p.x, p.y); }

  // The pixel under a design point (GL coordinates) of the last frame drawn.
  testsupport::Rgba pixelAt(float x, float y);
  // Passes when the colour channels of the pixel under a design point are within the tolerance.
  ::testing::AssertionResult rgbNear(float x, float y, const std::array<int, 3>& rgb,
                                     int tolerance = testsupport::kPixelTolerance);
  // Writes the last frame as a PNG file; false when it could not be read or written.
  bool savePng(const std::string& path);

  // What the audio facade was asked since the test began (or the last clearAudio).
  const std::vector<Chime::SimpleAudioEngineCall>& audioCalls() const { return *audio_; }
  // The calls of one operation, optionally only those for one file.
  std::vector<Chime::SimpleAudioEngineCall> audioCallsOf(const std::string& operation,
                                                         const std::string& path = "") const;
  void clearAudio() { audio_->clear(); }

  // The user-defaults file of the temporary app home, read from disk now (empty when missing).
  std::string defaultsFileText() const;

  // Seeds host::Random again.
  void seedRandom(uint32_t seed);

  host::ManualClock clock;
  testsupport::LogCapture log;
  testsupport::TempDir home;

 private:
  void sendTouch(int phase, float x, float y, int id);

  host::ScopedClock scopedClock_{clock};
  DeviceScreen screen_{};
  std::map<int, canvas::CCPoint> held_;  // the touches down and not yet up, by id, where they are
  canvas::EAGLView* view_ = nullptr;  // owned
  std::shared_ptr<std::vector<Chime::SimpleAudioEngineCall>> audio_;
};

}  // namespace gametest
