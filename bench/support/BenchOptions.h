// Command-line options shared by the whole-program benchmarks.
#pragma once

#include <string>
#include <vector>

#include "host/gl/WindowSurface.h"
#include "support/BenchStage.h"

namespace bench {

struct BenchOptions {
  double warmupSeconds = 2;
  double measureSeconds = 5;
  std::vector<SurfaceKind> surfaces;  // empty: offscreen, and the window when a display is there
  host::WindowGLPath glPath = host::WindowGLPath::Automatic;
  std::vector<int> counts;          // scene sizes; empty: the scene's own list
  std::vector<std::string> modes;   // empty: every mode of the scene
  std::vector<std::string> scenes;  // empty: every scene
  unsigned seed = 20240527;
  int width = 800, height = 600;
  std::string screenshots;  // a folder: the last frame of each scene saved there as PNG
  bool smoke = false;  // a fraction of a second each, small sizes: the test command's run

  // The game's figures: the program's device presets, the picked dog (1..8) and its opening
  // problem group (1..5), the program starts timed for the start-up figure and the programs they
  // start (empty: this build's; other builds', run in turn, compare in one sitting), a file the game's
  // log lines go to (else they are dropped), and whether the memory figure is measured in this
  // process (else in a fresh one).
  std::vector<std::string> devices{"phone", "tablet"};
  int dog = 1;
  int problem = 5;
  int runs = 5;
  std::vector<std::string> programs;
  std::string log;
  bool memoryHere = false;
};

// False (and a usage line on standard error) for an unknown option.
bool parseOptions(int argc, char** argv, BenchOptions& options);

// The surfaces to run on: those asked for, else offscreen plus the window when a display is there.
std::vector<SurfaceKind> surfacesToRun(const BenchOptions& options);

bool wants(const std::vector<std::string>& list, const std::string& name);

}  // namespace bench
