// The program's log as a person reads it: diagnostic lines only when asked for (--verbose or
// PAWCLINIC_VERBOSE), and in a window on a virtual screen of a machine without a sound card,
// one line that the game plays silently and nothing on standard error.
#include <gtest/gtest.h>

#include <signal.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "TempDir.h"
#include "VirtualScreen.h"

namespace {

using apptest::Program;
using apptest::Result;
using apptest::VirtualScreen;

int count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The most any one line of the text is repeated, and that line.
std::pair<int, std::string> mostRepeatedLine(const std::string& text) {
  std::map<std::string, int> counts;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) ++counts[line];
  std::pair<int, std::string> most{0, ""};
  for (const auto& [line, n] : counts)
    if (n > most.first) most = {n, line};
  return most;
}

TEST(Log, DiagnosticLinesOnlyWhenAskedFor) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    bool diagnostics;
  };
  const Case cases[] = {
      {{}, {"PAWCLINIC_VERBOSE=0"}, false},
      {{"--verbose"}, {"PAWCLINIC_VERBOSE=0"}, true},
      {{}, {"PAWCLINIC_VERBOSE=1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? c.environment[0] : c.arguments[0]);
    testsupport::TempDir dir;
    // A trip to the background too: the framework lists its notification days there.
    const std::string script = dir.write("away.txt", "0.02 state minimise\n0.04 state restore\n");
    std::vector<std::string> arguments = {"--headless", "--frames=4", "--script", script, "--home",
                                          dir.file("home")};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Result r = apptest::run(arguments, dir, c.environment);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // What a person needs is always there: the start and the scene.
    EXPECT_NE(r.out.find("pawclinic: starting: a phone, 640x1136 pixels at scale 2, headless\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Canvas: scene: IntroScene\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("AppController: in the background, settings saved\n"), std::string::npos) << r.out;
    // The engine's, the kit's and the framework's diagnostics only when asked for.
    // The framework's bundle line says what it is.
    for (const char* diagnostic : {"Canvas: surface size: 640x1136", "Canvas: childnode value is",
                                   "TuckboxManager - doSetup", "Got config {", "\n[]\n",
                                   "\ntestbundle: the framework bundle is /"}) {
      EXPECT_EQ(r.out.find(diagnostic) != std::string::npos, c.diagnostics) << diagnostic;
    }
  }
}

TEST(Log, InAWindowWithoutASoundCardOneLineSaysTheGamePlaysSilently) {
  VirtualScreen screen;
  ASSERT_TRUE(screen.ready()) << "Xvfb did not start";
  testsupport::TempDir dir;
  // No sound card, on any machine: OpenAL Soft and SDL both go through ALSA, whose configuration
  // names no device at all.
  const std::string noCards = dir.write("asound.conf", "");
  Program program(
      {"--home", dir.file("home"), "--frame=320x480", "--scale=1"}, dir, true,
      {"DISPLAY=" + screen.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=alsa",
       "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + noCards, "PAWCLINIC_VERBOSE=0"});
  ASSERT_TRUE(program.waitForLine("Canvas: scene: IntroScene"));
  program.terminate();
  const std::string log = program.readToEnd();
  const Result r = program.wait();
  EXPECT_EQ(program.killedBy(), SIGTERM);  // closed, then ended by the signal it was sent
  EXPECT_EQ(r.err, "");  // neither ALSA's nor OpenAL Soft's complaints
  EXPECT_EQ(count(log, "the game plays silently\n"), 1) << log;
  EXPECT_EQ(log.find("no swap interval"), std::string::npos) << log;
  EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
  const auto [most, line] = mostRepeatedLine(log);
  EXPECT_LE(most, 20) << line;
}

}  // namespace
