// The stop signals and the output they bound: copies of one request that come together (a wrapper
// relaying the signal) are that request, a later one ends the process at once; the end flushes
// nothing that could wait; and a terminal that stops reading in the middle of a text cannot hold
// up the close. Each case runs in a process of its own (a death test): the handlers, the first
// signal and the standard streams belong to the process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "HangLimit.h"
#include "WaitingWriter.h"
#include "host/foundation/StandardStreams.h"
#include "host/foundation/StopSignals.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whatever waits for ever in a case ends it at the hang limit, by SIGALRM.
void guardAgainstAHang() { alarm(static_cast<unsigned>(testsupport::kHangLimit.count())); }

const char* nameOf(int signal) { return host::StopSignals::name(signal); }

// Watches the stop signals as the program does, whatever the test's runner left ignored (a
// background job of a script ignores SIGINT).
void watchStopSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
  host::StopSignals::watch();
}

TEST(StopSignals, CopiesThatComeTogetherAreOneRequestALaterSignalEndsItAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    int first, second;
    bool later;  // the second comes once the copy window has passed
  };
  const Case cases[] = {
      {SIGTERM, SIGTERM, false},  // `timeout`: to the program, then to its process group
      {SIGINT, SIGINT, false},    // Ctrl+C, and `timeout` relaying it
      {SIGTERM, SIGHUP, false},   // a service manager following SIGTERM with SIGHUP
      {SIGTERM, SIGINT, true},    // a second request, of any kind
      {SIGINT, SIGHUP, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.first)) + " then " + nameOf(c.second) +
                 (c.later ? " later" : " at once"));
    const auto request = [&c] {
      guardAgainstAHang();
      watchStopSignals();
      raise(c.first);  // handled before raise returns
      // The window is a time, so this case waits for that time itself to pass.
      if (c.later) std::this_thread::sleep_until(Clock::now() + host::StopSignals::kCopyWindow);
      raise(c.second);
      std::exit(host::StopSignals::received() == c.first ? 0 : 3);
    };
    if (c.later) {
      EXPECT_EXIT(request(), testing::KilledBySignal(c.second), "");
    } else {
      EXPECT_EXIT(request(), testing::ExitedWithCode(0), "");
    }
  }
}

// A pipe that takes nothing more: full, its reader never reading.
int fullPipe() {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  const std::string block(4096, '.');
  while (write(ends[1], block.data(), block.size()) > 0) {
  }
  fcntl(ends[1], F_SETFL, 0);
  return ends[1];
}

TEST(StopSignals, TheEndAfterASignalWaitsOnNoStalledReader) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        guardAgainstAHang();
        dup2(fullPipe(), STDOUT_FILENO);
        std::printf("a library's text, held in the C library's buffer");
        watchStopSignals();
        raise(SIGTERM);
        host::StopSignals::endIfReceived();
      },
      testing::KilledBySignal(SIGTERM), "");
}

// A terminal whose reader has stopped: full, then with room for part of a text only (the room
// its own side makes as it moves the text along, or a byte read from it). Answers the terminal's
// program side, which the reader's side (kept open, never read again) stays behind.
int stoppedTerminal() {
  const int reader = posix_openpt(O_RDWR | O_NOCTTY);
  if (reader < 0 || grantpt(reader) != 0 || unlockpt(reader) != 0) return -1;
  const int terminal = open(ptsname(reader), O_RDWR | O_NOCTTY);
  const int filler = open(ptsname(reader), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  const std::string block(4096, '.');
  while (write(filler, block.data(), block.size()) > 0) {
  }
  const auto limit = Clock::now() + testsupport::kHangLimit;
  for (pollfd room{filler, POLLOUT, 0}; poll(&room, 1, 10) != 1 && Clock::now() < limit;) {
    char byte;
    if (read(reader, &byte, 1) < 0) break;
  }
  close(filler);
  return terminal;
}

TEST(StandardStreams, ATerminalThatStopsReadingMidTextCannotHoldUpTheClose) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool signalFirst : {true, false}) {
    SCOPED_TRACE(signalFirst ? "the signal, then the text" : "the text held up, then the signal");
    EXPECT_EXIT(
        {
          guardAgainstAHang();
          dup2(stoppedTerminal(), STDOUT_FILENO);
          watchStopSignals();
          if (signalFirst) raise(SIGTERM);
          std::atomic<pid_t> writer{0};
          bool written = true;
          std::thread log([&] {
            writer = gettid();
            written = host::writeStandardStream(host::StandardStream::Output, std::string(65536, 'x'));
          });
          if (!signalFirst) {
            while (writer == 0) std::this_thread::yield();
            if (!testsupport::waitUntilWaitingToWrite(getpid(), writer, STDOUT_FILENO)) std::exit(4);
            kill(getpid(), SIGTERM);
          }
          log.join();
          std::exit(written ? 3 : 0);
        },
        testing::ExitedWithCode(0),
        "pawclinic: standard output took nothing for a second while the game closed");
  }
}

}  // namespace
