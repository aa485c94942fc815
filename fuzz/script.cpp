// Fuzz target: a script of timed input (the --script file), read line by line, then its first
// line's options read as a command line and its touches checked against the screen they make.
// Whatever the input, an error is one line without control characters and of a bounded length,
// and every event lies within the time a run can play, every touch within reach of the screen.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "host/foundation/Printable.h"

namespace {

// An error line as a terminal shows it: nothing to escape, and short.
void checkError(const std::string& error) {
  if (error.size() > 4 * host::kPrintableLimit ||
      host::printable(error, std::numeric_limits<std::size_t>::max()) != error) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script script;
  std::string error;
  if (!Script::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", script, error)) {
    checkError(error);
    return 0;
  }
  for (const ScriptEvent& event : script.events()) {
    if (!(event.time >= 0 && event.time <= Script::kLatestTime)) std::abort();
  }
  CommandLine options;
  std::string note;
  if (!CommandLine::parse({"--headless"}, options, error)) std::abort();
  if (!script.applyOptions({"--headless"}, options, error, note)) {
    checkError(error);
    return 0;
  }
  // Touches the run would play lie within a few screens: a float holds them.
  if (!script.checkPoints(options.device, error)) {
    checkError(error);
    return 0;
  }
  const double most = Script::kPointRange * 16384.0;
  for (const ScriptEvent& event : script.events()) {
    if (!(std::abs(event.x) <= most && std::abs(event.y) <= most)) std::abort();
  }
  return 0;
}
