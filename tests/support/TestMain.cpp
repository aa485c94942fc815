// The main of every test executable: makes the run headless before any test opens a device.
// A variable already set in the environment wins, so one run can choose another back end.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every program that links the host layer (tests included) sets this sanitizer option for itself
// (host/gl/sdl/LeakSuppressions.cpp says why); the environment passes it on to anything else a
// test starts.
constexpr const char* kSanitizerOptions = "intercept_tls_get_addr=0";

}  // namespace

int main(int argc, char** argv) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The software rasteriser draws on the test's own thread: its worker threads, still alive at
  // exit, make the leak checker's thread walk crash now and then under load.
  setenv("LP_NUM_THREADS", "0", 0);
  // The programs a test starts (the game itself, in the end-to-end tests) run with the same
  // sanitizer options.
  setenv("ASAN_OPTIONS", kSanitizerOptions, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
