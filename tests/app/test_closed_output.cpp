// The program's output when no one reads it: a pipe whose reader has ended (as `| head -c 1`
// leaves it, or a `| tee` that the same Ctrl+C ended) and a pipe full from the start (a reader
// that takes nothing, as a stopped terminal or a pager left waiting). Neither ends the program
// nor holds up its close: a stop signal still closes the game through the background (settings
// saved, the four reminders scheduled), one line on standard error says the log stopped, and the
// program ends by the signal. A standard stream closed at start is one on /dev/null. The program
// runs as a process; windows open on a virtual X server.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "TempDir.h"
#include "VirtualScreen.h"
#include "app/AppController.h"
#include "host/foundation/UserDefaults.h"

namespace {

using apptest::Program;
using apptest::Result;
using apptest::VirtualScreen;

// What the close through the background leaves in the home.
void expectSavedAndScheduled(const std::string& home) {
  host::UserDefaults saved(home + "/Library/Preferences/defaults.plist");
  EXPECT_TRUE(saved.boolForKey("enteredBackground"));
  const std::string reminders = testsupport::TempDir::read(home + "/Library/LocalNotifications.json");
  for (const char* text : AppController::kNotificationTexts) {
    EXPECT_NE(reminders.find(text), std::string::npos) << text << " in " << reminders;
  }
}

// Sends the signal, waits for the end and checks it: by the signal, the home saved, and one line
// on standard error about standard output.
void expectClosedByTheSignal(Program& program, int signal, const std::string& home) {
  program.signal(signal);
  const bool ended = program.exits();
  if (!ended) program.kill9();
  const Result r = program.wait();
  ASSERT_TRUE(ended) << "still running";
  EXPECT_EQ(program.killedBy(), signal) << "status " << r.status << "; " << r.err;
  expectSavedAndScheduled(home);
  EXPECT_EQ(r.err.rfind("pawclinic: standard output ", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
}

TEST(ClosedOutput, AReaderThatHasEndedNeitherEndsTheProgramNorLosesTheClose) {
  struct Case {
    const char* name;
    bool window;
    int signal;
  };
  const Case cases[] = {
      {"headless, SIGTERM", false, SIGTERM},
      {"in a window, SIGINT", true, SIGINT},
  };
  VirtualScreen screen;
  ASSERT_TRUE(screen.ready()) << "Xvfb did not start";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    std::vector<std::string> arguments = {"--home", dir.file("home")};
    if (c.window) {
      arguments.insert(arguments.end(), {"--frame=320x480", "--scale=1"});
    } else {
      arguments.insert(arguments.end(), {"--headless", "--frames=10000000"});
    }
    Program program(
        arguments, dir, true,
        {"DISPLAY=" + screen.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "PAWCLINIC_VERBOSE=0"});
    ASSERT_TRUE(program.waitForLine("Canvas: scene: IntroScene"));
    program.stopReading();
    // The close's first line ("SIGTERM received: closing") meets the closed pipe.
    expectClosedByTheSignal(program, c.signal, dir.file("home"));
  }
}

TEST(ClosedOutput, AReaderThatTakesNothingCannotHoldUpTheClose) {
  testsupport::TempDir dir;
  // Full before the start: the program waits at its first log line until the signal comes.
  Program program({"--headless", "--frames=10000000", "--home", dir.file("home")}, dir, true,
                  {"PAWCLINIC_VERBOSE=0"}, true);
  ASSERT_TRUE(program.waitUntilCatching(SIGTERM));
  ASSERT_TRUE(program.waitUntilWaitingToWrite(STDOUT_FILENO));
  expectClosedByTheSignal(program, SIGTERM, dir.file("home"));
}

TEST(ClosedOutput, AStreamClosedAtStartIsOneOnDevNull) {
  // Started with standard streams closed (`>&-`, `2>&-`, `<&-`, as some launchers and service
  // managers leave them): nothing the program opens takes their place, so a run ends as it would
  // with the stream on /dev/null, a failure included.
  testsupport::TempDir dir;
  const std::vector<std::string> run = {"--headless", "--frames=60", "--home", dir.file("home")};
  std::vector<std::string> failing = run;
  failing.insert(failing.end(), {"--screenshot", dir.file("missing/shot.png")});
  struct Case {
    const char* name;
    std::vector<int> closed;
    const std::vector<std::string>& arguments;
    int status;
  };
  const Case cases[] = {
      {"output", {STDOUT_FILENO}, run, 0},
      {"error, a run that fails", {STDERR_FILENO}, failing, 1},
      {"input and output", {STDIN_FILENO, STDOUT_FILENO}, run, 0},
      {"all three, a run that fails", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}, failing, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program(c.arguments, dir, false, {"PAWCLINIC_VERBOSE=0"}, false,
                    [&c](posix_spawn_file_actions_t& actions) {
                      for (int fd : c.closed) posix_spawn_file_actions_addclose(&actions, fd);
                    });
    const bool ended = program.exits();
    if (!ended) program.kill9();
    const Result r = program.wait();
    ASSERT_TRUE(ended) << "still running after the hang limit";
    EXPECT_EQ(r.status, c.status);
    if (std::find(c.closed.begin(), c.closed.end(), STDERR_FILENO) == c.closed.end()) {
      EXPECT_EQ(r.err, "");  // the log went to /dev/null, which takes everything
    }
  }
}

}  // namespace
