// Parsing of the whole-program benchmarks' options.
#include "support/BenchOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace bench {
namespace {

// Splits on commas and drops empty items, so "a,,b," gives {"a", "b"}. An empty text gives an
// empty list, which wants() reads as everything.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

// Goes to standard error, so standard output carries only figure lines.
void usage() {
  std::fprintf(stderr,
               "usage: pawclinic-bench [--smoke] [--warmup S] [--seconds S] [--surface offscreen|window]...\n"
               "       [--gl-path auto|egl|glx] [--scenes a,b] [--counts 0,1000] [--modes batch,plain,nearest]\n"
               "       [--seed N] [--screenshots FOLDER] [--devices phone,tablet] [--dog 1..8] [--problem 1..5]\n"
               "       [--runs N] [--program FILE]... [--log FILE]\n");
}

}  // namespace

bool parseOptions(int argc, char** argv, BenchOptions& options) {
  // Options are applied left to right, and later ones overwrite earlier ones. "--smoke --seconds
  // 1" keeps 1 second, while "--seconds 1 --smoke" ends at 0.15.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last fails every test below and falls through to the
    // usage line.
    const bool hasValue = i + 1 < argc;
    if (arg == "--smoke") {
      options.smoke = true;
      options.warmupSeconds = 0.05;
      options.measureSeconds = 0.15;
      options.devices = {"phone"};
      options.runs = 1;
    } else if (arg == "--warmup" && hasValue) {
      // atof gives 0 for text that is not a number, so a bad value means no warmup rather than an
      // error.
      options.warmupSeconds = std::atof(argv[++i]);
    } else if (arg == "--seconds" && hasValue) {
      options.measureSeconds = std::atof(argv[++i]);
    } else if (arg == "--surface" && hasValue) {
      const std::string kind = argv[++i];
      if (kind == "offscreen") {
        // --surface may be repeated; each occurrence appends a kind, duplicates included.
        options.surfaces.push_back(SurfaceKind::Offscreen);
      } else if (kind == "window") {
        options.surfaces.push_back(SurfaceKind::Window);
      } else {
        usage();
        return false;
      }
    } else if (arg == "--gl-path" && hasValue) {
      const std::string path = argv[++i];
      if (path == "egl") {
        options.glPath = host::WindowGLPath::EGL;
      } else if (path == "glx") {
        options.glPath = host::WindowGLPath::GLX;
      } else if (path == "auto") {
        options.glPath = host::WindowGLPath::Automatic;
      } else {
        usage();
        return false;
      }
    } else if (arg == "--scenes" && hasValue) {
      options.scenes = split(argv[++i]);
    } else if (arg == "--modes" && hasValue) {
      options.modes = split(argv[++i]);
    } else if (arg == "--counts" && hasValue) {
      // --counts appends to the list, so repeated options add up. An item that is not a number
      // becomes count 0.
      for (const std::string& n : split(argv[++i])) options.counts.push_back(std::atoi(n.c_str()));
    } else if (arg == "--screenshots" && hasValue) {
      options.screenshots = argv[++i];
    } else if (arg == "--devices" && hasValue) {
      options.devices = split(argv[++i]);
    } else if (arg == "--dog" && hasValue) {
      options.dog = std::atoi(argv[++i]);
      // Values outside 1..8 fail the whole parse with the usage line; the same holds for --problem
      // outside 1..5.
      if (options.dog < 1 || options.dog > 8) {
        usage();
        return false;
      }
    } else if (arg == "--problem" && hasValue) {
      options.problem = std::atoi(argv[++i]);
      if (options.problem < 1 || options.problem > 5) {
        usage();
        return false;
      }
    } else if (arg == "--runs" && hasValue) {
      // At least one run is always done: 0 or a negative number becomes 1.
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--program" && hasValue) {
      options.programs.push_back(argv[++i]);
    } else if (arg == "--log" && hasValue) {
      options.log = argv[++i];
    } else if (arg == "--memory-here") {
      options.memoryHere = true;
    } else if (arg == "--seed" && hasValue) {
      // Parsed as base 10 and converted to unsigned; text that is not a number gives seed 0.
      options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      usage();
      return false;
    }
  }
  return true;
}

std::vector<SurfaceKind> surfacesToRun(const BenchOptions& options) {
  // An explicit list wins as given. Otherwise offscreen is always run, and the window only when
  // DISPLAY or WAYLAND_DISPLAY is set and non-empty outside a smoke run.
  if (!options.surfaces.empty()) return options.surfaces;
  std::vector<SurfaceKind> kinds{SurfaceKind::Offscreen};
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!options.smoke && ((x11 && *x11) || (wayland && *wayland))) kinds.push_back(SurfaceKind::Window);
  return kinds;
}

bool wants(const std::vector<std::string>& list, const std::string& name) {
  // An empty list means no filter, so every name is wanted. Otherwise the match is exact and
  // case-sensitive.
  if (list.empty()) return true;
  for (const std::string& item : list) {
    if (item == name) return true;
  }
  return false;
}

}  // namespace bench
