// Leaving the program: a stop signal (SIGINT, SIGTERM, SIGHUP), headless or in a window, closing
// the window and a window destroyed by another X client all leave the game the way an app is left
// on a phone (into the background: settings saved, the four reminders scheduled) before it ends.
// The program runs as a process; windows open on a virtual X server of the test's own.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProgramProcess.h"
#include "TempDir.h"
#include "VirtualScreen.h"
#include "app/AppController.h"
#include "host/foundation/UserDefaults.h"

// Last: Xlib defines macros (None, True, Status, ...) that the headers above must not see.
#include <X11/Xlib.h>

namespace {

using apptest::Program;
using apptest::Result;
using apptest::VirtualScreen;

// What leaving through the background left in the home and the log.
void expectLeftThroughTheBackground(const std::string& home, const std::string& log) {
  EXPECT_NE(log.find("AppController: in the background, settings saved\n"), std::string::npos) << log;
  host::UserDefaults saved(home + "/Library/Preferences/defaults.plist");
  EXPECT_TRUE(saved.boolForKey("enteredBackground"));
  EXPECT_TRUE(saved.boolForKey("APP_IN_BACKGROUND"));
  const std::string reminders = testsupport::TempDir::read(home + "/Library/LocalNotifications.json");
  for (const char* text : AppController::kNotificationTexts) {
    EXPECT_NE(reminders.find(text), std::string::npos) << text << " in " << reminders;
  }
}

// The program in a window on the screen: the small phone, stdout piped.
std::unique_ptr<Program> startInWindow(const VirtualScreen& screen, const testsupport::TempDir& dir,
                                       std::vector<std::string> arguments = {}) {
  arguments.insert(arguments.end(), {"--home", dir.file("home"), "--frame=320x480", "--scale=1"});
  return std::make_unique<Program>(
      arguments, dir, true,
      std::vector<std::string>{
          "DISPLAY=" + screen.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "PAWCLINIC_VERBOSE=0"});
}

struct StopSignal {
  int number;
  const char* name;
};
const StopSignal kStopSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

// The program headless for as long as a test needs it, stdout piped; its log the same whatever
// the test's own environment says.
std::unique_ptr<Program> startHeadless(const testsupport::TempDir& dir) {
  return std::make_unique<Program>(
      std::vector<std::string>{"--headless", "--frames=10000000", "--home", dir.file("home")}, dir, true,
      std::vector<std::string>{"PAWCLINIC_VERBOSE=0"});
}

// Waits for the end after a stop signal and checks that it was a close through the background,
// ended by one of the signals.
void expectClosedThenEndedBy(Program& program, const testsupport::TempDir& dir, std::vector<int> signals) {
  const bool ended = program.exits();
  if (!ended) program.kill9();
  const std::string log = program.readToEnd();
  const Result r = program.wait();
  ASSERT_TRUE(ended) << "still running after the hang limit";
  EXPECT_NE(std::find(signals.begin(), signals.end(), program.killedBy()), signals.end())
      << program.killedBy();
  EXPECT_EQ(r.err, "");
  expectLeftThroughTheBackground(dir.file("home"), log);
}

TEST(Closing, AStopSignalClosesAHeadlessRunThenEndsItByTheSignal) {
  for (const StopSignal& s : kStopSignals) {
    SCOPED_TRACE(s.name);
    testsupport::TempDir dir;
    const std::unique_ptr<Program> program = startHeadless(dir);
    ASSERT_TRUE(program->waitForLine("Canvas: scene: IntroScene"));
    program->signal(s.number);
    ASSERT_TRUE(program->exits()) << "still running after the hang limit";
    const std::string log = program->readToEnd();
    const Result r = program->wait();
    // Ended by the signal, as the shell expects of a program it interrupted.
    EXPECT_EQ(program->killedBy(), s.number);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(log.find(std::string("pawclinic: ") + s.name + " received: closing\n"), std::string::npos)
        << log;
    expectLeftThroughTheBackground(dir.file("home"), log);
  }
}

TEST(Closing, AStopSignalClosesTheWindowThenEndsItByTheSignal) {
  VirtualScreen screen;
  ASSERT_TRUE(screen.ready()) << "Xvfb did not start";
  struct Case {
    const char* name;
    StopSignal signal;
    std::vector<std::string> arguments;
  };
  testsupport::TempDir scripts;
  // A script in the window plays on the game's clock: its own loop, which must see the signal too.
  const std::string script = scripts.write("long.txt", "0.1 down 10 10\n0.2 up 10 10\n600 state restore\n");
  const Case cases[] = {
      {"the window", kStopSignals[1], {}},
      {"a script in the window", kStopSignals[0], {"--script", script}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    std::unique_ptr<Program> program = startInWindow(screen, dir, c.arguments);
    ASSERT_TRUE(program->waitForLine("Canvas: scene: IntroScene"));
    program->signal(c.signal.number);
    ASSERT_TRUE(program->exits()) << "still running after the hang limit";
    const std::string log = program->readToEnd();
    const Result r = program->wait();
    EXPECT_EQ(program->killedBy(), c.signal.number);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(log.find(std::string("pawclinic: ") + c.signal.name + " received: closing\n"),
              std::string::npos)
        << log;
    expectLeftThroughTheBackground(dir.file("home"), log);
  }
}

TEST(Closing, StopSignalsThatComeTogetherAreOneRequest) {
  // All arrive while the program is held still, as the copies a wrapper relays do (`timeout`
  // signals the program and then its whole process group; a terminal's Ctrl+C reaches the
  // wrapper too, which passes it on): one request, and the close goes through. A later second
  // request ends it at once (tests/host/test_stop_signals.cpp).
  const std::vector<StopSignal> together[] = {{kStopSignals[1], kStopSignals[0]},
                                              {kStopSignals[0], kStopSignals[2], kStopSignals[1]}};
  for (const std::vector<StopSignal>& signals : together) {
    std::string names;
    std::vector<int> numbers;
    for (const StopSignal& s : signals) {
      names += std::string(s.name) + " ";
      numbers.push_back(s.number);
    }
    SCOPED_TRACE(names);
    testsupport::TempDir dir;
    const std::unique_ptr<Program> program = startHeadless(dir);
    ASSERT_TRUE(program->waitForLine("Canvas: scene: IntroScene"));
    program->pause();
    for (int number : numbers) program->signal(number);
    program->resume();
    expectClosedThenEndedBy(*program, dir, numbers);
  }
}

TEST(Closing, StopSignalsLeftBlockedByTheLauncherStillCloseIt) {
  // A thread's signal mask passes through exec: a launcher may start the program with the stop
  // signals blocked. The program inherits this thread's mask.
  for (const StopSignal& s : kStopSignals) {
    SCOPED_TRACE(s.name);
    testsupport::TempDir dir;
    sigset_t blocked, before;
    sigemptyset(&blocked);
    for (const StopSignal& each : kStopSignals) sigaddset(&blocked, each.number);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    const std::unique_ptr<Program> program = startHeadless(dir);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_TRUE(program->waitForLine("Canvas: scene: IntroScene"));
    program->signal(s.number);
    expectClosedThenEndedBy(*program, dir, {s.number});
  }
}

// The top-level window of that name on the display; 0 when there is none.
Window windowNamed(Display* display, const char* name) {
  Window root = 0, parent = 0, found = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title) {
      if (std::strcmp(title, name) == 0) found = children[i];
      XFree(title);
    }
  }
  if (children) XFree(children);
  return found;
}

// What a window manager sends when the person closes the window.
void askToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

TEST(Closing, ClosingTheWindowOrDestroyingItFromOutsideLeavesThroughTheBackgroundWithStatusZero) {
  VirtualScreen screen;
  ASSERT_TRUE(screen.ready()) << "Xvfb did not start";
  // Closed however the test ends, before the screen goes.
  const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(screen.display().c_str()), XCloseDisplay);
  ASSERT_NE(connection, nullptr);
  Display* display = connection.get();
  struct Case {
    const char* name;
    std::function<void(Window)> end;
    const char* line;  // the log's line for it, when it has one
  };
  const Case cases[] = {
      {"closed", [display](Window w) { askToClose(display, w); }, nullptr},
      // As a window tool's "close" does: the program's next request about the window fails.
      {"destroyed by another client", [display](Window w) { XDestroyWindow(display, w); },
       "Window surface: the window was destroyed by another program; closing\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    std::unique_ptr<Program> program = startInWindow(screen, dir);
    ASSERT_TRUE(program->waitForLine("Canvas: scene: IntroScene"));
    const Window window = windowNamed(display, "Pawclinic");
    ASSERT_NE(window, 0u);
    c.end(window);
    XSync(display, False);
    ASSERT_TRUE(program->exits()) << "still running after the hang limit";
    const std::string log = program->readToEnd();
    const Result r = program->wait();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");  // no X error
    if (c.line) {
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
    expectLeftThroughTheBackground(dir.file("home"), log);
  }
}

}  // namespace
