// The sprite benchmark run.
#include "scenes/SpriteBench.h"

#include <string>

#include "engine/director/CCDirector.h"
#include "host/gl/WindowSurface.h"
#include "scenes/SpriteScene.h"
#include "support/BenchReport.h"

namespace bench {
namespace {

// Every field but frames is a per-frame average over all measured frames.
struct SpriteRun {
  int frames = 0;
  double frameMs = 0;  // per frame, and the phases below likewise
  double updateMs = 0, transformMs = 0, uploadMs = 0, drawMs = 0, presentMs = 0;
  double drawCalls = 0;
};

// Warms up, then measures whole frames for the measured seconds.
SpriteRun measure(BenchStage& stage, SpriteScene* scene, const BenchOptions& options) {
  stage.show(scene);
  // The warm-up is timed by the clock rather than by summed frame times, and the scene is shown
  // before it so it warms up too.
  for (double began = nowMs(); nowMs() - began < options.warmupSeconds * 1000;) stage.frame();
  scene->resetTimers();
  // Both the scene's phase timers and the present timer are cleared, so warm-up frames never
  // count.
  stage.presentTimer().reset();
  SpriteRun run;
  double total = 0;
  do {
    total += stage.frame();
    ++run.frames;
  } while (total < options.measureSeconds * 1000);
  // Unlike the treatment run, every phase is divided by the frames stepped.
  const double n = run.frames;
  run.frameMs = total / n;
  run.updateMs = scene->updateTimer.total() / n;
  run.transformMs = scene->transformTimer.total() / n;
  run.uploadMs = scene->uploadTimer.total() / n;
  run.drawMs = scene->drawTimer.total() / n;
  run.presentMs = stage.presentTimer().total() / n;
  run.drawCalls = scene->drawCalls / n;
  return run;
}

const char* pathLabel() {
  switch (host::windowGLPath()) {
    case host::WindowGLPath::EGL: return "egl";
    case host::WindowGLPath::GLX: return "glx";
    default: return "";
  }
}

}  // namespace

bool runSpriteBench(const BenchOptions& options) {
  std::vector<int> counts = options.counts;
  // Without counts given, a smoke run uses 1000 sprites alone; otherwise 1000, 10000 and 50000.
  if (counts.empty()) counts = options.smoke ? std::vector<int>{1000} : std::vector<int>{1000, 10000, 50000};
  bool ranAny = false;
  for (SurfaceKind kind : surfacesToRun(options)) {
    std::unique_ptr<BenchStage> stage = BenchStage::create(kind, options.width, options.height, options.glPath);
    if (!stage) continue;
    ranAny = true;
    std::string surface = surfaceName(kind);
    if (kind == SurfaceKind::Window) surface += std::string("-") + pathLabel();
    const float w = static_cast<float>(options.width), h = static_cast<float>(options.height);

    // A Batch scene with 0 sprites gives the empty baseline whose note is attached to every
    // frame-time figure below.
    const SpriteRun empty = measure(*stage, SpriteScene::create(SpriteMode::Batch, 0, options.seed, w, h), options);
    const std::string base = "sprites/" + surface;
    printFigure(base + "/empty/frame_time", empty.frameMs, "ms");
    printFigure(base + "/empty/present", empty.presentMs, "ms");
    const std::string note = emptySceneNote(empty.frameMs);

    for (SpriteMode mode : {SpriteMode::Batch, SpriteMode::Plain, SpriteMode::Nearest}) {
      if (!wants(options.modes, spriteModeName(mode))) continue;
      for (int count : counts) {
        SpriteScene* scene = SpriteScene::create(mode, count, options.seed, w, h);
        if (!scene) continue;
        const SpriteRun r = measure(*stage, scene, options);
        const std::string name = base + "/" + spriteModeName(mode) + "/" + std::to_string(count);
        if (!options.screenshots.empty()) {
          // substr(8) drops the "sprites/" prefix: "sprites/offscreen/batch/1000" becomes
          // "offscreen-batch-1000".
          std::string file = name.substr(8);
          for (char& c : file) c = c == '/' ? '-' : c;
          stage->saveScreenshot(options.screenshots + "/" + file + ".png");
        }
        printFigure(name + "/frame_time", r.frameMs, "ms", note);
        // Engine CPU is update plus transforms plus upload; draw-call time is reported apart.
        printFigure(name + "/engine_cpu", r.updateMs + r.transformMs + r.uploadMs, "ms");
        printFigure(name + "/update", r.updateMs, "ms");
        printFigure(name + "/transforms_and_quads", r.transformMs, "ms");
        printFigure(name + "/upload", r.uploadMs, "ms");
        printFigure(name + "/draw_calls", r.drawMs, "ms");
        printFigure(name + "/present", r.presentMs, "ms");
        printFigure(name + "/draws_per_frame", r.drawCalls, "draws");
        // Per-sprite draw time is in microseconds, e.g. 5 ms over 10000 sprites gives 0.5 us;
        // count > 0 keeps it from dividing by zero.
        if (mode == SpriteMode::Plain && count > 0)
          printFigure(name + "/draw_per_sprite", r.drawMs * 1000 / count, "us");
      }
    }
  }
  // False only when no surface could be created.
  return ranAny;
}

}  // namespace bench
