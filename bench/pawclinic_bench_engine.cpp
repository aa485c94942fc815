// Google Benchmark loops over engine parts, each iteration one frame of that part on an offscreen
// surface: the action manager over 10,000 nodes, 20 firework emitters, a 200-glyph bitmap-font
// label changing its text, a system-font label re-rendered, and 20 of the bundle's dogs. Figures
// are printed one per line ("name value unit"); --benchmark_min_time sets the time of each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/actions/CCActionManager.h"
#include "engine/director/CCDirector.h"
#include "engine/director/ccTimeValue.h"
#include "engine/label_nodes/CCLabelBMFont.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/nodes/CCScene.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/support/ZipUtils.h"
#include "host/foundation/Bundle.h"
#include "pawclinic/AssetKey.h"
#include "scenes/EngineParts.h"
#include "support/BenchStage.h"

namespace {

// One fixed 60 Hz step is passed to every update, so the work per iteration does not depend on how
// long the last one took.
constexpr float kStep = 1.0f / 60;
// Set only while RunSpecifiedBenchmarks runs; OnStage's destructor and finishGL use it, so no
// benchmark can run outside that window.
bench::BenchStage* stage = nullptr;  // not owned: main's
std::string fontFile;

canvas::CCScene* runningScene() { return canvas::CCDirector::sharedDirector()->getRunningScene(); }

// Adds the node to the running scene for the benchmark's life, and takes it away after.
struct OnStage {
  // A null node is tolerated: nothing is added, and the benchmark then reports its skip.
  explicit OnStage(canvas::CCNode* n) : node(n) {
    if (node) runningScene()->addChild(node);
  }
  // The destructor also runs after an early SkipWithError return, so the node is always removed
  // before the next benchmark.
  ~OnStage() {
    if (node) runningScene()->removeChild(node, true);
    stage->frame();  // drains the autorelease pool
  }
  canvas::CCNode* node;
};

// The draws issued in an iteration are presented each time, with timing paused so the present's
// own cost stays out of the figure.
void finishGL(benchmark::State& state) {
  state.PauseTiming();
  stage->surface().present();
  state.ResumeTiming();
}

void BM_ActionManager(benchmark::State& state) {
  OnStage on(bench::makeActionNodes(static_cast<int>(state.range(0))));
  canvas::CCActionManager* actions = canvas::CCDirector::sharedDirector()->getActionManager();
  // Only the action manager's update is timed; nothing is drawn.
  for (auto _ : state) actions->update(kStep);
  state.SetLabel("action manager per frame");
}
BENCHMARK(BM_ActionManager)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Fireworks(benchmark::State& state) {
  OnStage on(bench::makeFireworks(static_cast<int>(state.range(0)), 500, 800, 600));
  if (!on.node) return state.SkipWithError("no emitter");
  canvas::CCScheduler* scheduler = canvas::CCDirector::sharedDirector()->getScheduler();
  const uint32_t before = canvas::ccDrawCallCount;
  for (auto _ : state) {
    scheduler->update(kStep);
    on.node->visit();
    finishGL(state);
  }
  // kAvgIterations divides the total draw calls by the iterations, e.g. 10000 draws over 500
  // iterations gives 20 per frame.
  state.counters["draws_per_frame"] =
      benchmark::Counter(static_cast<double>(canvas::ccDrawCallCount - before), benchmark::Counter::kAvgIterations);
  state.SetLabel("update and draw per frame");
}
BENCHMARK(BM_Fireworks)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_LabelBMFontChangingText(benchmark::State& state) {
  const int glyphs = static_cast<int>(state.range(0));
  canvas::CCLabelBMFont* label = canvas::CCLabelBMFont::create("", fontFile.c_str());
  if (!label) return state.SkipWithError("no font");
  label->setPosition(canvas::CCPoint(10, 300));
  OnStage on(label);
  std::string text(static_cast<size_t>(glyphs), 'a');
  unsigned frame = 0;
  for (auto _ : state) {
    // Characters cycle through the 94 printable codes from 33, shifted by the frame, so each
    // iteration's text differs: at frame 1, glyph 0 is 34 and glyph 93 wraps back to 33.
    for (int i = 0; i < glyphs; ++i) text[static_cast<size_t>(i)] = static_cast<char>(33 + (i + frame) % 94);
    ++frame;
    label->setString(text.c_str());
    label->visit();
    finishGL(state);
  }
  state.SetLabel("set text and draw per frame");
}
BENCHMARK(BM_LabelBMFontChangingText)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_LabelTTFRerender(benchmark::State& state) {
  canvas::CCLabelTTF* label = canvas::CCLabelTTF::create("Pawclinic 0", "Helvetica", 32);
  if (!label) return state.SkipWithError("no system font");
  OnStage on(label);
  unsigned frame = 0;
  char text[64];
  // Only setString is timed here, which re-renders the text; the label is never visited, so no
  // draw is counted.
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "Pawclinic %u", ++frame);
    label->setString(text);
  }
  state.SetLabel("one re-render");
}
BENCHMARK(BM_LabelTTFRerender)->Unit(benchmark::kMillisecond);

void BM_DogsAnimationState(benchmark::State& state) {
  OnStage on(bench::makeDogs(static_cast<int>(state.range(0)), 800, 600));
  if (!on.node) return state.SkipWithError("no skeleton in the bundle");
  for (auto _ : state) {
    // Each dog's own update advances its animation state; nothing is visited or drawn.
    for (canvas::CCObject* dog : *on.node->getChildren()) static_cast<canvas::CCNode*>(dog)->update(kStep);
  }
  state.SetLabel("animation state per frame");
}
BENCHMARK(BM_DogsAnimationState)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_DogsDraw(benchmark::State& state) {
  OnStage on(bench::makeDogs(static_cast<int>(state.range(0)), 800, 600));
  if (!on.node) return state.SkipWithError("no skeleton in the bundle");
  const uint32_t before = canvas::ccDrawCallCount;
  for (auto _ : state) {
    for (canvas::CCObject* dog : *on.node->getChildren()) static_cast<canvas::CCNode*>(dog)->update(kStep);
    on.node->visit();
    finishGL(state);
  }
  state.counters["draws_per_frame"] =
      benchmark::Counter(static_cast<double>(canvas::ccDrawCallCount - before), benchmark::Counter::kAvgIterations);
  state.SetLabel("animation state and skeleton draw per frame");
}
BENCHMARK(BM_DogsDraw)->Arg(20)->Unit(benchmark::kMillisecond);

// One line per figure: "engine/<benchmark> <cpu per iteration> <unit>", then its counters.
class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = "engine/" + run.benchmark_name();
      // A skipped benchmark still gets a line, with its error message in place of a figure.
      if (run.error_occurred) {
        std::printf("%-52s skipped (%s)\n", name.c_str(), run.error_message.c_str());
        continue;
      }
      // The adjusted CPU time is per iteration, in the unit the benchmark registered, milliseconds
      // for every benchmark here.
      std::printf("%-52s %12.4f %-6s (%s)\n", name.c_str(), run.GetAdjustedCPUTime(),
                  benchmark::GetTimeUnitString(run.time_unit), run.report_label.c_str());
      for (const auto& counter : run.counters)
        std::printf("%-52s %12.4f %s\n", (name + "/" + counter.first).c_str(), counter.second.value,
                    counter.first.c_str());
    }
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  benchmark::Initialize(&argc, argv);
  // Any argument the library did not take ends the run with status 2.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  // The process id keeps concurrent runs from sharing a temporary folder.
  const std::filesystem::path temp = std::filesystem::temp_directory_path() / ("pawclinic-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(temp);
  host::Bundle::setMainPath(PAWCLINIC_BUNDLE_DIR);
  // The bundle's dogs need the asset key set in its four parts before any of them is loaded.
  for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
  canvas::CCFileUtils::sharedFileUtils()->addSearchPath("iphone");
  fontFile = bench::writeBenchFont(temp.string());

  int status = 0;
  {
    // The block ends the stage's life before the folder is removed and the library shut down.
    std::unique_ptr<bench::BenchStage> owned = bench::BenchStage::create(bench::SurfaceKind::Offscreen, 800, 600);
    if (!owned) {
      // Status 1 when no offscreen surface can be made; no benchmark runs then.
      status = 1;
    } else {
      stage = owned.get();
      // runningScene, used by OnStage, needs a scene already running.
      stage->show(canvas::CCScene::create());
      FigureReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      // Cleared before owned destroys the stage, so the global never points at a freed stage.
      stage = nullptr;
    }
  }
  std::filesystem::remove_all(temp);
  benchmark::Shutdown();
  return status;
}
