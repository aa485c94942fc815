// The treatment-scene run.
#include "clinic/TreatmentBench.h"

#include <sys/resource.h>

#include <string>

#include "clinic/GameStage.h"
#include "clinic/TimedScene.h"
#include "game/GameState.h"
#include "game/WorkScene.h"
#include "host/gl/WindowSurface.h"
#include "support/BenchReport.h"

namespace bench {
namespace {

// frameMs and processCpuMs are averaged over every stepped frame, while the engine, visit, present
// and draw figures are divided by the frames the stage presented.
struct GameRun {
  double frameMs = 0;  // per frame, and the rest likewise
  double engineCpuMs = 0, visitMs = 0, presentMs = 0, processCpuMs = 0;
  double drawCalls = 0;
};

// CPU time of every thread of the process (the rasteriser's and the mixer's included).
double processCpuMs() {
  // RUSAGE_SELF covers every thread of the process, and user and system time are added, so a busy
  // helper thread raises this figure even when the main thread is idle.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Warms up, then measures whole frames for the measured seconds.
GameRun measure(GameStage& stage, TimedScene* scene, const BenchOptions& options) {
  stage.framesFor(options.warmupSeconds);
  // The timers are cleared after the warm-up, so its frames never enter the averages.
  stage.resetTimers();
  scene->resetTimers();
  const double cpuBefore = processCpuMs();
  double total = 0;
  int frames = 0;
  do {
    total += stage.frame();
    ++frames;
  } while (total < options.measureSeconds * 1000);
  GameRun run;
  // With no presented frame the divisor is 1, which avoids a division by zero, but the figures are
  // then totals rather than per-frame values.
  const double presented = stage.framesPresented() > 0 ? stage.framesPresented() : 1;
  run.frameMs = total / frames;
  run.engineCpuMs = stage.engineCpuMs() / presented;
  run.presentMs = stage.presentMs() / presented;
  run.visitMs = scene->visitTimer.total() / presented;
  run.drawCalls = scene->drawCalls / presented;
  run.processCpuMs = (processCpuMs() - cpuBefore) / frames;
  return run;
}

void printRun(const std::string& name, const GameRun& r, const std::string& emptyNote) {
  printFigure(name + "/frame_time", r.frameMs, "ms", emptyNote);
  // A frame time of 16.67 ms gives 60 fps; a zero frame time reports 0 instead of dividing by it.
  printFigure(name + "/frames_per_second", r.frameMs > 0 ? 1000 / r.frameMs : 0, "fps");
  printFigure(name + "/engine_cpu", r.engineCpuMs, "ms");
  // Update is not timed directly: it is the engine CPU minus the visit.
  printFigure(name + "/update", r.engineCpuMs - r.visitMs, "ms");
  printFigure(name + "/visit", r.visitMs, "ms");
  printFigure(name + "/present", r.presentMs, "ms");
  printFigure(name + "/process_cpu", r.processCpuMs, "ms");
  printFigure(name + "/draws_per_frame", r.drawCalls, "draws");
}

std::string surfaceLabel(SurfaceKind kind) {
  // Only a window surface gets its GL path in the label, e.g. "window-egl"; any other kind keeps
  // its plain name.
  if (kind != SurfaceKind::Window) return surfaceName(kind);
  switch (host::windowGLPath()) {
    case host::WindowGLPath::EGL:
      return "window-egl";
    case host::WindowGLPath::GLX:
      return "window-glx";
    default:
      return "window";
  }
}

void screenshot(GameStage& stage, const BenchOptions& options, const std::string& name) {
  if (options.screenshots.empty()) return;
  std::string file = name;
  // Slashes become dashes so the figure name is one file name, e.g. "treatment/a/b" becomes
  // "treatment-a-b".
  for (char& c : file) c = c == '/' ? '-' : c;
  stage.saveScreenshot(options.screenshots + "/" + file + ".png");
}

}  // namespace

bool runTreatmentBench(const BenchOptions& options) {
  bool ranAny = false;
  for (const std::string& device : options.devices) {
    for (SurfaceKind kind : surfacesToRun(options)) {
      std::unique_ptr<GameStage> stage = GameStage::create(kind, device, options.seed);
      if (!stage) continue;
      ranAny = true;
      const std::string base = "treatment/" + device + "-" + stage->pixelSize() + "/" + surfaceLabel(kind);

      // An empty scene's frame time is the floor for this device and surface; its note goes on
      // every later frame-time figure.
      TimedScene* empty = TimedScene::create();
      stage->show(empty);
      const GameRun blank = measure(*stage, empty, options);
      printFigure(base + "/empty/frame_time", blank.frameMs, "ms");
      printFigure(base + "/empty/present", blank.presentMs, "ms");
      const std::string note = emptySceneNote(blank.frameMs);

      // The dog selection's pick, as the game state keeps it.
      selectedDogIndex = options.dog;
      selectedProblemKind = options.problem;
      TimedScene* scene = TimedScene::create();
      WorkScene* work = WorkScene::create();
      // When either scene cannot be made, the rest of this surface is skipped, though ranAny is
      // already true.
      if (!scene || !work) continue;
      scene->addChild(work);
      stage->show(scene);
      const std::string visit =
          base + "/dog" + std::to_string(options.dog) + "-problem" + std::to_string(options.problem);
      const GameRun opening = measure(*stage, scene, options);
      screenshot(*stage, options, visit + "/opening");
      printRun(visit + "/opening", opening, note);

      // Ending the opening problem brings the tray in, and the frames below let it settle so the
      // tray figures measure its resting state.
      work->endFirstProblem();
      for (int i = 0; i < 36; ++i) stage->frame();  // 0.6 s: the tray slides in
      const GameRun tray = measure(*stage, scene, options);
      screenshot(*stage, options, visit + "/tray");
      printRun(visit + "/tray", tray, note);
    }
  }
  return ranAny;
}

}  // namespace bench
