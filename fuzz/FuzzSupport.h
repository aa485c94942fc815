// Shared set-up of the fuzz targets: a scratch folder for readers that take a path, quiet logs,
// an offscreen GL context for loaders that upload textures, and the clean-up after each input.
// Every target defines LLVMFuzzerTestOneInput (and, when it needs set-up, LLVMFuzzerInitialize);
// the same sources run under libFuzzer (the fuzz build) or over kept inputs (ReplayMain.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// A folder of this process's own (in /dev/shm when there is one), made on first use.
const std::string& scratchDir();
// Writes the input as the named file in the scratch folder; answers its path.
std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& name);
// Sends the program's log lines nowhere, so that the fuzzer's own output stays readable.
void quietLogs();
// Makes an offscreen GL context current for the rest of the process; false without one.
bool startOffscreenGL();
// After each input: pops the autorelease pool, empties the texture cache and runs what the main
// run loop holds, so nothing one input made outlives it.
void drain();

}  // namespace fuzzsupport
