// The program's run: options applied, launch, frame loop, screenshot, tear-down.
#include "app/Launcher.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/AppController.h"
#include "app/EndEverything.h"
#include "audio/CDPreparedOutput.h"
#include "engine/platform/linux/EAGLView.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/Random.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/StandardStreams.h"
#include "host/foundation/StopSignals.h"
#include "host/foundation/Threads.h"
#include "host/foundation/UserDefaults.h"
#include "host/gl/Surface.h"
#include "host/gl/WindowSurface.h"
#include "host/image/ImageCodec.h"
#include "host/image/StartupPictures.h"
#include "host/text/FontMap.h"
#include "host/ui/Window.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// How often a window's events are fetched (seconds).
constexpr double kEventPumpInterval = 0.005;

host::TouchPhase touchPhase(host::PointerPhase phase) {
  switch (phase) {
    case host::PointerPhase::Down: return host::TouchPhase::Began;
    case host::PointerPhase::Move: return host::TouchPhase::Moved;
    case host::PointerPhase::Up: return host::TouchPhase::Ended;
    case host::PointerPhase::Cancel: break;
  }
  return host::TouchPhase::Cancelled;
}

// The silent sound driver mixes a period of 1,024 frames and sleeps half of one between looks,
// so closing the device waited up to 12 ms at every exit. Its period is set only through a
// configuration file; this one is made in memory and named through /proc, and nothing is written
// to disk. It holds only what a run without sound needs, read after the system's own files.
void shortenSilentSoundPeriod() {
  static const char kConfiguration[] = "[general]\nperiod_size = 256\n";
  const int fd = memfd_create("pawclinic-silent-sound.conf", MFD_CLOEXEC);
  if (fd < 0) return;
  if (write(fd, kConfiguration, sizeof kConfiguration - 1) != static_cast<ssize_t>(sizeof kConfiguration - 1)) {
    close(fd);
    return;
  }
  setenv("ALSOFT_CONF", ("/proc/self/fd/" + std::to_string(fd)).c_str(), 1);  // open for the run
}

}  // namespace

// The window's life-cycle states to the application delegate; a quit also ends the loop.
class Launcher::Relay : public host::AppLifecycle {
 public:
  explicit Relay(Launcher& launcher) : launcher_(launcher) {}
  void willResignActive() override { launcher_.controller_->willResignActive(); }
  void didBecomeActive() override { launcher_.controller_->didBecomeActive(); }
  void didEnterBackground() override { launcher_.controller_->didEnterBackground(); }
  void willEnterForeground() override { launcher_.controller_->willEnterForeground(); }
  void didReceiveMemoryWarning() override { launcher_.controller_->didReceiveMemoryWarning(); }
  void willTerminate() override {
    launcher_.controller_->willTerminate();
    launcher_.quit_ = true;
    host::RunLoop::main().stop();
  }

 private:
  Launcher& launcher_;
};

Launcher::Launcher(CommandLine options, Script script)
    : options_(std::move(options)), script_(std::move(script)), relay_(std::make_unique<Relay>(*this)) {}

Launcher::~Launcher() {
  tearDown();
  if (clock_) host::Clock::install(previousClock_);
}

std::int64_t Launcher::frameCount() const {
  if (options_.frames) return *options_.frames;
  // One second past the last event, so its effect is seen.
  return static_cast<std::int64_t>(std::ceil((script_.duration() + 1) / kFrameSeconds));
}

bool Launcher::launch() {
  // The bundle's information list names the app: without it the game would start blank.
  if (!host::Bundle::infoDictionary().asDictionary()) {
    return stopWith("cannot start: " + host::printable(host::Bundle::mainPath()) +
                    "/Info.plist is missing or unreadable");
  }
  // Before any GL driver loads: in a small address space its drawing threads may not start.
  host::fitRasteriserThreads();
  if (!options_.headless) {
    // Without a screen the window would be drawn into memory and the program would run unseen.
    std::string reason;
    if (!host::displayAvailable(reason)) {
      return stopWith("no window can be opened: " + reason + "; --headless runs without a display");
    }
  }
  if (!options_.home.empty()) host::AppHome::setRoot(options_.home);
  // Every save would fail in a home that cannot be made or written: stop before the game starts.
  std::string homeError;
  if (!host::AppHome::prepare(homeError)) return stopWith(homeError);
  if (!options_.home.empty()) host::UserDefaults::resetStandard();  // read again from the new home
  host::DeviceProfile::setCurrent(options_.device);
  if (options_.headless) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    shortenSilentSoundPeriod();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    canvas::EAGLView::setSurfaceKind(canvas::CCSurfaceKind::Offscreen);
  } else {
    canvas::EAGLView::setSurfaceKind(canvas::CCSurfaceKind::Window);
  }
  if (options_.headless || !options_.script.empty()) {
    // The same script gives the same frames: a fixed clock and a fixed seed, in a window too.
    clock_ = std::make_unique<host::ManualClock>();
    previousClock_ = host::Clock::install(clock_.get());
    host::Random::shared().seed(options_.seed.value_or(0));
  } else if (options_.seed) {
    host::Random::shared().seed(*options_.seed);
  }

  // The sound device and its context are made on a thread of their own meanwhile the GL set-up
  // and the first scene are built; the title scene's sound takes them (the drivers are chosen
  // above, before the library reads them).
  Chime::CDPreparedOutput::start();
  // The pictures this launch loaded last time are decoded on worker threads meanwhile too, while
  // the main thread waits on the GL driver's set-up. Every return below ends the workers and keeps
  // the list of what was loaded for the next launch.
  host::StartupPictures::start(host::AppHome::cachesPath() + "/startup-pictures");
  // And the font list, which the first label reads.
  host::FontMap::loadAhead();
  struct FinishPictures {
    ~FinishPictures() { host::StartupPictures::finish(); }
  } finishPictures;
  controller_ = std::make_shared<AppController>();
  const bool launched = controller_->didFinishLaunching(host::Value());
  canvas::EAGLView* glView = controller_->glView();
  const std::string surfaceError = host::lastSurfaceError().reason;
  if (!glView && host::lastSurfaceError().failure == host::SurfaceFailure::Framebuffer) {
    return stopWith(surfaceError + " (--frame and --scale set the frame)");
  }
  if (!glView) return stopWith(surfaceError.empty() ? "no GL surface could be made" : surfaceError);
  if (!options_.headless && !glView->inputMapper()) {
    return stopWith("no window could be opened" + (surfaceError.empty() ? "" : ": " + surfaceError));
  }
  if (!launched) return stopWith("the game's engine did not start (the log says why)");
  input_ = options_.headless ? &headlessInput_ : glView->inputMapper();
  configureInput(*input_);
  // The application then becomes active, as after any launch.
  controller_->applicationDidBecomeActive();
  return true;
}

bool Launcher::stopWith(const std::string& reason) {
  host::writeStandardStream(host::StandardStream::Error, "pawclinic: " + reason + "\n");
  return false;
}

void Launcher::configureInput(host::InputMapper& mapper) {
  canvas::EAGLView* glView = controller_->glView();
  mapper.setTouchSink(glView);
  mapper.setMultipleTouchEnabled(false);
  mapper.setLifecycle(relay_.get());
  // Every touch goes through the view layer first; the GL view's place in it passes on what no
  // view above it takes.
  std::weak_ptr<host::Window> window = controller_->window();
  mapper.setHitTest([window, glView](host::PointerPhase phase, const host::TouchPoint& touch) {
    auto w = window.lock();
    if (!w) return false;
    const float scale = glView->contentScaleFactor();
    auto view = w->sendTouch(touchPhase(phase), touch.id, host::Point{touch.x / scale, touch.y / scale});
    return view != nullptr;
  });
}

void Launcher::play(const ScriptEvent& event) {
  if (!input_) return;
  const float scale = options_.device.scale;
  switch (event.kind) {
    case ScriptEvent::Kind::Pointer: {
      // Script points are the device's screen; a window's mapper takes the window's pixels. The
      // points lie within Script::kPointRange screens of it (Script::checkPoints), well inside a
      // float.
      const host::PictureFit& fit = input_->pictureFit();
      const float x = static_cast<float>(event.x * scale), y = static_cast<float>(event.y * scale);
      if (fit.isIdentity()) {
        input_->pointer(event.phase, -1, 0, x, y);
      } else {
        input_->pointer(event.phase, -1, 0, float(fit.x) + x * fit.scaleX(), float(fit.y) + y * fit.scaleY());
      }
      break;
    }
    case ScriptEvent::Kind::Key:
      input_->editingKey(event.key);
      break;
    case ScriptEvent::Kind::Text:
      input_->textInput(event.text);
      break;
    case ScriptEvent::Kind::State:
      input_->windowState(event.state);
      break;
  }
}

void Launcher::advanceFrame() {
  const double due = (frame_ + 1) * kFrameSeconds;
  const auto& events = script_.events();
  // A small margin keeps an event written at a frame's time in that frame.
  while (nextEvent_ < events.size() && events[nextEvent_].time <= due + 1e-9 && !quit_) {
    play(events[nextEvent_++]);
  }
  if (quit_) return;
  if (clock_) clock_->advance(kFrameSeconds);
  host::RunLoop::main().runOnce();
  ++frame_;
}

bool Launcher::writeScreenshot(const std::string& path, std::string* error) {
  auto failed = [error](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  canvas::EAGLView* glView = controller_ ? controller_->glView() : nullptr;
  if (!glView) return failed("no frame to write");
  host::Surface* surface = glView->context();
  const int w = surface->pixelWidth(), h = surface->pixelHeight();
  std::vector<uint8_t> rgba;
  if (!surface->makeCurrent() || !surface->readPixels(0, 0, w, h, rgba)) {
    return failed("cannot read the frame for the screenshot");
  }
  // GL rows run bottom-up; the picture is opaque.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
    uint8_t* dst = &rgb[static_cast<size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      dst[x * 3] = src[x * 4];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  std::string png;
  if (!host::ImageCodec::encodePng(rgb.data(), w, h, 3, png)) return failed("cannot encode the screenshot");
  // Only a new file or a regular one is replaced: a link, a pipe or a device there stays as it is.
  std::string why;
  if (!host::writeFileAtomically(path, png, &why)) {
    return failed("cannot write the screenshot " + host::printable(path) + ": " + why);
  }
  return true;
}

void Launcher::tearDown() {
  host::StartupPictures::finish();  // no decoding worker outlives the launch
  if (!controller_) return;
  if (input_) {
    input_->setLifecycle(nullptr);
    input_->setHitTest(nullptr);
    input_->setTouchSink(nullptr);
    input_ = nullptr;
  }
  endEverything();
  controller_.reset();  // with its GL view, which the director no longer holds
}

void Launcher::closeOnStopSignal() {
  const int signal = host::StopSignals::received();
  if (signal == 0 || quit_ || !input_) return;
  host::logWrite(std::string("pawclinic: ") + host::StopSignals::name(signal) + " received: closing\n");
  input_->windowState(host::WindowState::Quit);
}

int Launcher::runWindowed() {
  canvas::EAGLView* glView = controller_->glView();
  host::RunLoop& loop = host::RunLoop::main();
  host::RunLoop::TimerId pump = loop.addTimer(kEventPumpInterval, true, [this, glView] {
    glView->pumpEvents();
    closeOnStopSignal();
  });
  loop.run();
  loop.cancelTimer(pump);
  return 0;
}

int Launcher::playScriptInWindow() {
  canvas::EAGLView* glView = controller_->glView();
  const std::int64_t frames = frameCount();
  const auto start = std::chrono::steady_clock::now();
  while (frame_ < frames && !quit_) {
    glView->pumpEvents();
    closeOnStopSignal();
    advanceFrame();
    // Each frame is shown at its own time, so the visit is seen and heard at its real pace.
    std::this_thread::sleep_until(start + std::chrono::duration<double>(frame_ * kFrameSeconds));
  }
  return 0;
}

int Launcher::runHeadless() {
  const std::int64_t frames = frameCount();
  while (frame_ < frames && !quit_) {
    closeOnStopSignal();
    advanceFrame();
  }
  std::string error;
  if (!options_.screenshot.empty() && !writeScreenshot(options_.screenshot, &error)) {
    stopWith(error);
    return 1;
  }
  return 0;
}

int Launcher::run() {
  if (!launch()) {
    tearDown();
    return 1;
  }
  const int status = runLoop();
  tearDown();
  return status;
}

int Launcher::runLoop() {
  if (options_.headless) return runHeadless();
  return clock_ ? playScriptInWindow() : runWindowed();
}
