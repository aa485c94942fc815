// Thread starts the system may refuse: what a refusal logs, and the software rasteriser kept
// without threads of its own in a small address space. The callers' other ways are tested with
// each caller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "RefusedThreads.h"
#include "host/foundation/Threads.h"

namespace {

// LP_NUM_THREADS for one test, put back after it.
class RasteriserSetting {
 public:
  RasteriserSetting() {
    if (const char* v = std::getenv("LP_NUM_THREADS")) saved_ = v, had_ = true;
  }
  ~RasteriserSetting() {
    if (had_)
      setenv("LP_NUM_THREADS", saved_.c_str(), 1);
    else
      unsetenv("LP_NUM_THREADS");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

}  // namespace

// A refusal is one line for its caller, however many follow, until one of its starts works.
TEST(Threads, ARefusalIsOneLineUntilAStartWorksAgain) {
  testsupport::LogCapture log;
  bool ran = false;
  {
    testsupport::RefusedThreads refused;
    std::thread thread;
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(
          host::startThread(thread, "the test's worker", "the test does it itself", [&ran] { ran = true; }));
      EXPECT_FALSE(thread.joinable());
      EXPECT_FALSE(host::startDetachedThread("the test's other worker", "nothing", [&ran] { ran = true; }));
    }
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(
      log.text(),
      "Threads: no thread could be started for the test's worker (Resource temporarily unavailable); the "
      "test does it itself\n"
      "Threads: no thread could be started for the test's other worker (Resource temporarily unavailable); "
      "nothing\n");

  std::thread thread;
  ASSERT_TRUE(
      host::startThread(thread, "the test's worker", "the test does it itself", [&ran] { ran = true; }));
  thread.join();
  EXPECT_TRUE(ran);
}

// Only an address space limited below the roomy size, and only when nobody chose a count.
TEST(Threads, TheRasteriserDrawsWithoutThreadsOfItsOwnInASmallAddressSpace) {
  struct Case {
    std::uint64_t limit;
    const char* set;       // LP_NUM_THREADS before, or null
    const char* expected;  // after, or null
  };
  const Case cases[] = {
      {1500000ull * 1024, nullptr, "0"},
      {host::kRoomyAddressSpace - 1, nullptr, "0"},
      {host::kRoomyAddressSpace, nullptr, nullptr},
      {1500000ull * 1024, "3", "3"},  // the user's own choice stands
  };
  RasteriserSetting kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    if (c.set)
      setenv("LP_NUM_THREADS", c.set, 1);
    else
      unsetenv("LP_NUM_THREADS");
    host::fitRasteriserThreads(c.limit);
    const char* after = std::getenv("LP_NUM_THREADS");
    EXPECT_EQ(after ? std::string(after) : "(unset)", c.expected ? std::string(c.expected) : "(unset)");
  }
}
