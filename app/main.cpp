// The program's entry: the command line and the script are checked before anything starts
// (exit 2 on a mistake), then the launcher runs the game; a stop signal closes it and then ends
// the process by that signal.
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "app/Script.h"
#include "host/foundation/Log.h"
#include "host/foundation/StopSignals.h"

namespace {

// The process's one engine application, made before main runs.
AppDelegate sharedApplicationDelegate;

}  // namespace

int main(int argc, char** argv) {
  // Pictures are decoded into buffers of megabytes that live only until their texture is made.
  // Taken from the heap, a freed one is used again for the next picture; mapped on their own (the
  // C library's choice for blocks that large) each was unmapped when freed and the next mapped
  // afresh, so every picture paid for its pages again (about 2,000 page faults a start).
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  // A mistake on the command line is one line: what is wrong, and where the options are told.
  const auto optionError = [](const std::string& reason) {
    std::fprintf(stderr, "pawclinic: %s; see --help\n", reason.c_str());
    return 2;
  };
  if (!CommandLine::parse(arguments, options, error)) return optionError(error);
  if (options.help) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }
  if (options.verbose) host::setLogVerbose(true);
  Script script;
  std::string text;
  if (!options.script.empty() && !Script::readFile(options.script, text, error))
    return optionError("--script: " + error);
  if (!options.script.empty() && !Script::parse(text, options.script, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The options the script was recorded with, where the command line does not set them.
  std::string note;
  if (!script.applyOptions(arguments, options, error, note)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!note.empty()) host::logWrite(note + "\n");
  char start[160];
  std::snprintf(start, sizeof start, "pawclinic: starting: a %s, %dx%d pixels at scale %g, %s\n",
                options.device.idiom == host::DeviceIdiom::Tablet ? "tablet" : "phone",
                options.device.pixelWidth, options.device.pixelHeight,
                static_cast<double>(options.device.scale), options.headless ? "headless" : "in a window");
  host::logWrite(start);
  // Ctrl+C, SIGTERM and SIGHUP close the game as its window's close does, then end the process.
  host::StopSignals::watch();
  int status = 0;
  {
    Launcher launcher(std::move(options), std::move(script));
    status = launcher.run();
  }
  host::StopSignals::endIfReceived();
  return status;
}
