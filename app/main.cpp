// The program's entry: the command line and the script are checked before anything starts
// (exit 2 on a mistake), then the launcher runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "app/Script.h"
#include "host/foundation/Log.h"

namespace {

// The process's one engine application, made before main runs.
AppDelegate sharedApplicationDelegate;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!CommandLine::parse(arguments, options, error)) {
    std::fprintf(stderr, "pawclinic: %s\n%s", error.c_str(), CommandLine::usage());
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }
  Script script;
  if (!options.script.empty() && !Script::load(options.script, script, error)) {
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
  Launcher launcher(std::move(options), std::move(script));
  return launcher.run();
}
