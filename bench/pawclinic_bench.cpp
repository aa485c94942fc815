// The whole-program benchmarks: named scenes run on the engine's director, offscreen and in a
// window, printing one line per figure. The game's scenes join the list once they exist.
#include <cstdio>
#include <cstdlib>

#include "scenes/SpriteBench.h"
#include "support/BenchOptions.h"

int main(int argc, char** argv) {
  bench::BenchOptions options;
  if (!bench::parseOptions(argc, argv, options)) return 2;
  if (options.smoke) {
    // Headless as the tests are, unless the environment says otherwise.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  bool ok = true;
  if (bench::wants(options.scenes, "sprites")) ok = bench::runSpriteBench(options) && ok;
  if (!ok) std::fprintf(stderr, "pawclinic-bench: a scene could not run\n");
  return ok ? 0 : 1;
}
