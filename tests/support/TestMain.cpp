// The main of every test executable: makes the run headless before any test opens a device.
// A variable already set in the environment wins, so one run can choose another back end.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sanitizer runtime guesses the extent of a library's dynamically allocated thread-local
// block from a header an old C library kept before it; on this one the guess reads heap bytes,
// and when such a block (the GL driver's compiler has one) lands 16 bytes into a page the leak
// checker scans a wild range at exit and crashes. Not following those calls leaves the blocks
// unscanned and the checker whole.
constexpr const char* kSanitizerOptions = "intercept_tls_get_addr=0";

}  // namespace

extern "C" const char* __asan_default_options() { return kSanitizerOptions; }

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
