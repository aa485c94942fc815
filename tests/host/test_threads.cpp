// Thread starts the system may refuse: what a refusal logs, and the software rasteriser kept to the
// threads that can start (none in a small address space, fewer under a limit on processes). The callers'
// other ways are tested with each caller.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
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

// The rasteriser's drawing threads: none in an address space limited below the roomy size; where
// the system lets fewer threads start than one per CPU and the reserve, what is left after the
// reserve; its own count otherwise, and always when somebody chose one.
TEST(Threads, TheRasteriserIsGivenOnlyTheThreadsThatCanStart) {
  constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
  constexpr unsigned kCpus = 8;
  const unsigned enough = kCpus + host::kThreadReserve;
  struct Case {
    std::uint64_t addressSpace;
    unsigned room;
    const char* set;       // LP_NUM_THREADS before, or null
    const char* expected;  // after, or null
    const char* line;      // the log line, or null
  };
  const Case cases[] = {
      {1500000ull * 1024, enough, nullptr, "0",
       "Threads: the address space is limited to 1464 MB; the software rasteriser draws without threads of "
       "its own\n"},
      {host::kRoomyAddressSpace - 1, enough, nullptr, "0",
       "Threads: the address space is limited to 4095 MB; the software rasteriser draws without threads of "
       "its own\n"},
      {host::kRoomyAddressSpace, enough, nullptr, nullptr, nullptr},
      {kNoLimit, enough, nullptr, nullptr, nullptr},
      {kNoLimit, enough - 1, nullptr, "7",
       "Threads: only 23 more threads can be started (a limit on processes); the software rasteriser draws "
       "with 7 threads of its own\n"},
      {kNoLimit, host::kThreadReserve + 1, nullptr, "1",
       "Threads: only 17 more threads can be started (a limit on processes); the software rasteriser draws "
       "with 1 thread of its own\n"},
      {kNoLimit, host::kThreadReserve, nullptr, "0",
       "Threads: only 16 more threads can be started (a limit on processes); the software rasteriser draws "
       "without threads of its own\n"},
      {kNoLimit, 3, nullptr, "0",
       "Threads: only 3 more threads can be started (a limit on processes); the software rasteriser draws "
       "without threads of its own\n"},
      {kNoLimit, 0, nullptr, "0",
       "Threads: only 0 more threads can be started (a limit on processes); the software rasteriser draws "
       "without threads of its own\n"},
      {1500000ull * 1024, 0, "3", "3", nullptr},  // the user's own choice stands
      {kNoLimit, 0, "3", "3", nullptr},
  };
  RasteriserSetting kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.addressSpace) + " bytes, room for " + std::to_string(c.room));
    if (c.set)
      setenv("LP_NUM_THREADS", c.set, 1);
    else
      unsetenv("LP_NUM_THREADS");
    testsupport::LogCapture log;
    host::fitRasteriserThreads(c.addressSpace, c.room, kCpus);
    const char* after = std::getenv("LP_NUM_THREADS");
    EXPECT_EQ(after ? std::string(after) : "(unset)", c.expected ? std::string(c.expected) : "(unset)");
    EXPECT_EQ(log.text(), c.line ? c.line : "");
  }
}

// The room is counted by starting threads that are all held at once; a refused start ends the count.
TEST(Threads, TheRoomForThreadsIsCountedUpToTheMostAsked) {
  EXPECT_EQ(host::threadRoom(24), 24u);
  EXPECT_EQ(host::threadRoom(0), 0u);
  testsupport::LogCapture log;
  testsupport::RefusedThreads refused;
  EXPECT_EQ(host::threadRoom(24), 0u);
  EXPECT_EQ(log.text(), "") << "counting says nothing";
}
