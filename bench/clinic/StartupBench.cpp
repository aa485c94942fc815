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

// One program's timed runs on one device.
struct ProgramRuns {
  std::string program;
  std::filesystem::path home;
  std::vector<std::string> command, quitting;
  std::vector<double> wall, cpu, exits;
  double peak = 0;
  bool failed = false;
};

bool prepare(ProgramRuns& p, const std::string& device) {
  std::filesystem::create_directories(p.home);
  p.command = {p.program, "--headless", "--frames=1", "--device=" + device, "--home=" + p.home.string()};
  // The first start makes the home's files and brings the program into the page cache; the
  // timed ones are a returning player's.
  ChildRun first = runChild(p.command, true);
  if (first.exitStatus != 0) {
    std::fprintf(stderr, "bench: %s --headless --frames=1 --device=%s exited with %d\n", p.program.c_str(),
                 device.c_str(), first.exitStatus);
    return false;
  }
  // The exit after a quit: the title's scene is released (its destructor's line, in the verbose
  // log, is read as it comes) as the tear-down starts, and the time to the reaped exit follows.
  const std::string script = (p.home / "quit.script").string();
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("0.1 state quit\n", f);
    std::fclose(f);
  }
  p.quitting = {p.program, "--headless", "--verbose", "--script=" + script, "--device=" + device,
                "--home=" + p.home.string()};
  return true;
}

void timeOnce(ProgramRuns& p) {
  const ChildRun run = runChild(p.command, true);
  const ChildRun quit = runChild(p.quitting, true, "introscene destructor");
  if (run.exitStatus != 0 || quit.exitStatus != 0 || quit.markMs < 0) {
    // Said, since the runs' own output is not kept.
    std::fprintf(stderr, "bench: a timed start of %s exited with %d; the quitting one with %d%s\n",
                 p.program.c_str(), run.exitStatus, quit.exitStatus,
                 quit.markMs < 0 ? ", without the title scene's release in its log" : "");
    p.failed = true;
    return;
  }
  p.wall.push_back(run.wallMs);
  p.cpu.push_back(run.cpuMs);
  p.exits.push_back(quit.wallMs - quit.markMs);
  p.peak = std::max(p.peak, run.peakRssMb);
}

void report(const ProgramRuns& p, const std::string& name) {
  if (p.wall.empty()) return;
  printFigure(name + "/start_to_first_frame", median(p.wall), "ms",
              "median of " + std::to_string(p.wall.size()) + ", to the exit after frame 1");
  printFigure(name + "/start_to_first_frame_best", *std::min_element(p.wall.begin(), p.wall.end()), "ms");
  printFigure(name + "/cpu", median(p.cpu), "ms");
  printFigure(name + "/peak_rss", p.peak, "MB");
  printFigure(name + "/exit_after_quit", median(p.exits), "ms",
              "median, from the tear-down's start after a quit to the reaped exit");
}

}  // namespace

bool runStartupBench(const BenchOptions& options) {
  std::vector<std::string> programs = options.programs;
  if (programs.empty()) programs.push_back(PAWCLINIC_PROGRAM);
  // Several programs are named by their place on the command line in the figures' names.
  if (programs.size() > 1) {
    for (size_t i = 0; i < programs.size(); ++i)
      std::fprintf(stderr, "bench: program%zu is %s\n", i + 1, programs[i].c_str());
  }
  bool ok = true;
  for (const std::string& device : options.devices) {
    std::vector<ProgramRuns> runs(programs.size());
    for (size_t i = 0; i < programs.size(); ++i) {
      runs[i].program = programs[i];
      runs[i].home = std::filesystem::temp_directory_path() /
                     ("pawclinic-bench-start-" + std::to_string(getpid()) + "-" + std::to_string(i + 1));
      if (!prepare(runs[i], device)) runs[i].failed = true;
    }
    // The programs take turns, run by run, so that a change in the machine's load falls on each.
    for (int r = 0; r < options.runs; ++r) {
      for (ProgramRuns& p : runs) {
        if (!p.failed) timeOnce(p);
      }
    }
    for (size_t i = 0; i < runs.size(); ++i) {
      std::error_code ignored;
      std::filesystem::remove_all(runs[i].home, ignored);
      if (runs[i].failed) ok = false;
      std::string name = "startup/" + device + "/headless";
      if (runs.size() > 1) name += "/program" + std::to_string(i + 1);
      report(runs[i], name);
    }
  }
  return ok;
}

}  // namespace bench
