// The program's entry: the command line and the script are checked before anything starts
// (exit 2 on a mistake), then the launcher runs the game; a stop signal closes it and then ends
// the process by that signal. Output whose reader is gone never ends it.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "app/Script.h"
#include "host/foundation/Log.h"
#include "host/foundation/StandardStreams.h"
#include "host/foundation/StopSignals.h"

namespace {

// The process's one engine application, made before main runs.
AppDelegate sharedApplicationDelegate;

// Pictures are decoded into buffers of megabytes that live only until their texture is made, and
// the GL driver copies each into memory of its own. Taken from the heap, a freed buffer is used
// again for the next picture; mapped on their own (the C library's choice for blocks that large)
// each was unmapped when freed and the next mapped afresh, so every picture paid for its pages
// again. The heap is grown once, ahead, and its pages are asked for as huge pages: one fault then
// brings in 2 MB instead of 4 KB, which halves the page faults of a start (15,000 to 7,500) and
// takes about 0.1 s off it. Memory not touched costs nothing; the kernel falls back to small pages
// when it has no huge ones.
void prepareHeap() {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  constexpr std::size_t kHugePage = 2 * kMegabyte;
  constexpr std::size_t kAhead = 128 * kMegabyte;
  mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
  mallopt(M_TRIM_THRESHOLD, 2 * kAhead);  // freed memory stays for the next picture
  mallopt(M_TOP_PAD, kAhead);
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // volatile: a block freed unused would be left out by the compiler, and the heap not grown
  void* volatile grow = std::malloc(kHugePage);  // the heap grows by this and the pad
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(grow);
  mallopt(M_TOP_PAD, 128 * 1024);  // later growth in the usual steps
  const std::uintptr_t first = (before + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = after & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a descriptor or writes: a closed standard stream is one on /dev/null,
  // and a reader that goes away, or a file-size limit, stops a write, not the program.
  host::prepareStandardStreams();
  prepareHeap();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  const auto errorLine = [](const std::string& line) {
    host::writeStandardStream(host::StandardStream::Error, line + "\n");
    return 2;
  };
  // A mistake on the command line is one line: what is wrong, and where the options are told.
  const auto optionError = [&](const std::string& reason) {
    return errorLine("pawclinic: " + reason + "; see --help");
  };
  if (!CommandLine::parse(arguments, options, error)) return optionError(error);
  // Help that could not be written (`--help > /dev/full`) is a failure, said on standard error.
  if (options.help)
    return host::writeStandardStream(host::StandardStream::Output, CommandLine::usage()) ? 0 : 1;
  if (options.verbose) host::setLogVerbose(true);
  Script script;
  std::string text;
  if (!options.script.empty() && !Script::readFile(options.script, text, error))
    return optionError("--script: " + error);
  if (!options.script.empty() && !Script::parse(text, options.script, script, error)) return errorLine(error);
  // The options the script was recorded with, where the command line does not set them; then
  // its touches against the screen those options make.
  std::string note;
  if (!script.applyOptions(arguments, options, error, note)) return errorLine(error);
  if (!script.checkPoints(options.device, error)) return errorLine(error);
  // Ctrl+C, SIGTERM and SIGHUP close the game as its window's close does, then end the process;
  // watched from the first log line on, which a stalled reader could hold up.
  host::StopSignals::watch();
  if (!note.empty()) host::logWrite(note + "\n");
  char start[160];
  std::snprintf(start, sizeof start, "pawclinic: starting: a %s, %dx%d pixels at scale %g, %s\n",
                options.device.idiom == host::DeviceIdiom::Tablet ? "tablet" : "phone",
                options.device.pixelWidth, options.device.pixelHeight,
                static_cast<double>(options.device.scale), options.headless ? "headless" : "in a window");
  host::logWrite(start);
  int status = 0;
  {
    Launcher launcher(std::move(options), std::move(script));
    status = launcher.run();
  }
  host::StopSignals::endIfReceived();
  return status;
}
