// The whole-program benchmarks: named scenes run on the engine's director, offscreen and in a
// window, printing one line per figure: the sprite scenes, the game's treatment scene, the
// program's start-up and the memory a visit's assets take.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

#include "clinic/MemoryBench.h"
#include "clinic/StartupBench.h"
#include "clinic/TreatmentBench.h"
#include "host/foundation/Log.h"
#include "scenes/SpriteBench.h"
#include "support/BenchOptions.h"

int main(int argc, char** argv) {
  bench::BenchOptions options;
  if (!bench::parseOptions(argc, argv, options)) return 2;
  // No sound device is measured: the null one, unless the environment names another.
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Headless as the tests are, unless the environment says otherwise.
  if (options.smoke) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The system's log goes to standard output, where the figures go: it goes to --log's file
  // instead, or nowhere.
  auto logFile = std::make_shared<std::ofstream>();
  if (!options.log.empty()) logFile->open(options.log, std::ios::app);
  host::setLogSink([logFile](std::string_view text) {
    if (logFile->is_open()) logFile->write(text.data(), static_cast<std::streamsize>(text.size()));
  });

  bool ok = true;
  if (options.memoryHere) {
    ok = bench::measureMemoryHere(options);
  } else {
    if (bench::wants(options.scenes, "sprites")) ok = bench::runSpriteBench(options) && ok;
    if (bench::wants(options.scenes, "treatment")) ok = bench::runTreatmentBench(options) && ok;
    if (bench::wants(options.scenes, "startup")) ok = bench::runStartupBench(options) && ok;
    if (bench::wants(options.scenes, "memory")) ok = bench::runMemoryBench(options, "/proc/self/exe") && ok;
  }
  host::setLogSink(nullptr);
  if (!ok) std::fprintf(stderr, "pawclinic-bench: a scene could not run\n");
  return ok ? 0 : 1;
}
