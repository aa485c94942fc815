// The start-up run.
#include "clinic/StartupBench.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BenchReport.h"
#include "support/ChildProcess.h"

namespace bench {
namespace {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

bool runStartupBench(const BenchOptions& options) {
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("pawclinic-bench-start-" + std::to_string(getpid()));
  const std::string program = options.program.empty() ? PAWCLINIC_PROGRAM : options.program;
  bool ok = true;
  for (const std::string& device : options.devices) {
    std::filesystem::create_directories(home);
    const std::vector<std::string> command{program, "--headless", "--frames=1", "--device=" + device,
                                           "--home=" + home.string()};
    // The first start makes the home's files and brings the program into the page cache; the
    // timed ones are a returning player's.
    ChildRun first = runChild(command, true);
    if (first.exitStatus != 0) {
      std::fprintf(stderr, "bench: %s --headless --frames=1 --device=%s exited with %d\n", program.c_str(),
                   device.c_str(), first.exitStatus);
      ok = false;
      continue;
    }
    // The exit after a quit: the title's scene is released (its destructor's line, in the verbose
    // log, is read as it comes) as the tear-down starts, and the time to the reaped exit follows.
    const std::string script = (home / "quit.script").string();
    if (FILE* f = std::fopen(script.c_str(), "w")) {
      std::fputs("0.1 state quit\n", f);
      std::fclose(f);
    }
    const std::vector<std::string> quitting{program,
                                            "--headless",
                                            "--verbose",
                                            "--script=" + script,
                                            "--device=" + device,
                                            "--home=" + home.string()};
    std::vector<double> wall, cpu, exits;
    double peak = 0;
    for (int i = 0; i < options.runs; ++i) {
      const ChildRun run = runChild(command, true);
      const ChildRun quit = runChild(quitting, true, "introscene destructor");
      if (run.exitStatus != 0 || quit.exitStatus != 0 || quit.markMs < 0) {
        ok = false;
        break;
      }
      wall.push_back(run.wallMs);
      cpu.push_back(run.cpuMs);
      exits.push_back(quit.wallMs - quit.markMs);
      peak = std::max(peak, run.peakRssMb);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (wall.empty()) continue;
    const std::string name = "startup/" + device + "/headless";
    printFigure(name + "/start_to_first_frame", median(wall), "ms",
                "median of " + std::to_string(wall.size()) + ", to the exit after frame 1");
    printFigure(name + "/start_to_first_frame_best", *std::min_element(wall.begin(), wall.end()), "ms");
    printFigure(name + "/cpu", median(cpu), "ms");
    printFigure(name + "/peak_rss", peak, "MB");
    printFigure(name + "/exit_after_quit", median(exits), "ms",
                "median, from the tear-down's start after a quit to the reaped exit");
  }
  return ok;
}

}  // namespace bench
