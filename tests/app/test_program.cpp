// The program as a person or a script runs it: headless runs that give the same picture twice,
// a scripted run, mistakes on the command line and in scripts, no window without a display,
// settings that survive the program being killed once it went to the background, one program per
// home, a screenshot that replaces only a file, no home to go by, help that cannot be written and
// writes past a file-size limit.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "NotAFile.h"
#include "ProgramProcess.h"
#include "TempDir.h"
#include "host/foundation/UserDefaults.h"
#include "host/image/ImageCodec.h"

namespace {

using apptest::Program;
using apptest::Result;
using apptest::run;

// scripts/play run with nothing but bash, dirname and cat in PATH (no package tools, no cmake), so
// that it can only answer what it answers before installing and building.
Result runPlayScriptAlone(const std::string& arguments, const testsupport::TempDir& dir) {
  std::filesystem::create_directories(dir.file("bin"));
  for (const char* tool : {"bash", "dirname", "cat"}) {
    std::filesystem::create_symlink(std::string("/usr/bin/") + tool, dir.file(std::string("bin/") + tool));
  }
  const std::string command = "/usr/bin/env -i PATH=" + dir.file("bin") + " " + dir.file("bin/bash") + " " +
                              testsupport::build::kSourceDir + "/scripts/play " + arguments + " 2>&1";
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Program, TwoHeadlessRunsWriteTheSamePictureOfTheFirstScene) {
  testsupport::TempDir dir;
  for (const char* name : {"a", "b"}) {
    Result r = run({"--headless", "--frames", "120", "--screenshot", dir.file(std::string(name) + ".png"), "--home",
                    dir.file(std::string("home-") + name)},
                   dir);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const std::string a = testsupport::TempDir::read(dir.file("a.png"));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, testsupport::TempDir::read(dir.file("b.png")));

  host::DecodedImage image;
  ASSERT_TRUE(host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(a.data()), a.size(), image));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 1136);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 97) {
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 8u);  // a picture, not one flat colour
}

TEST(Program, AScriptOfTouchesRunsToItsEnd) {
  testsupport::TempDir dir;
  const std::string script = dir.write("touches.txt",
                                       "0.2 down 160 284\n0.25 move 170 290\n0.3 up 170 290\n"
                                       "0.5 text hello\n0.6 key return\n0.7 state focus-lost\n0.8 state focus-gained\n");
  Result r = run({"--headless", "--script", script, "--home", dir.file("home")}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Program, MistakesStopItBeforeTheLaunch) {
  testsupport::TempDir dir;
  Result option = run({"--headless", "--frames", "many"}, dir);
  EXPECT_EQ(option.status, 2);
  EXPECT_NE(option.err.find("--frames: \"many\""), std::string::npos) << option.err;
  EXPECT_EQ(option.out.find("TuckboxManager"), std::string::npos);  // nothing launched

  const std::string script = dir.write("bad.txt", "0.1 down 1 2\n0.2 wiggle 1 2\n");
  Result line = run({"--headless", "--script", script}, dir);
  EXPECT_EQ(line.status, 2);
  EXPECT_EQ(line.err.rfind(script + ":2: unknown event \"wiggle\"", 0), 0u) << line.err;

  // A time whose frame a 32-bit count could not hold is refused, not played as nothing.
  const std::string late = dir.write("late.txt", "0.1 down 1 2\n35791394 up 1 2\n");
  Result time = run({"--headless", "--script", late, "--home", dir.file("home")}, dir);
  EXPECT_EQ(time.status, 2);
  EXPECT_EQ(time.err, late + ":2: the time 35791394 is past the latest a script may use (100000 s)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("home")));

  // A NUL inside a word is a mistake at its line, not the end of the word.
  const std::string nul = dir.write("nul.txt", std::string("0.1 down 1 2\n2\0junk down 160 288\n", 33));
  Result nulLine = run({"--headless", "--script", nul, "--home", dir.file("home")}, dir);
  EXPECT_EQ(nulLine.status, 2);
  EXPECT_EQ(nulLine.err,
            nul +
                ":2: a NUL byte (\\x00) at byte 2 of the line, as in UTF-16 text; a script must be "
                "UTF-8 text\n");
  // A touch far off the screen is a mistake, against the screen the script's own options make.
  const std::string far = dir.write("far.txt", "#! --frame=320x480 --scale=1\n0.1 down 1e39 10\n0.2 up 1 1\n");
  Result farTouch = run({"--headless", "--script", far, "--home", dir.file("home")}, dir);
  EXPECT_EQ(farTouch.status, 2);
  EXPECT_EQ(farTouch.err, far + ":2: down: X 1e+39 is outside -3200 to 3200 (screen points, within 10 times the "
                                "screen's width either way)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("home")));

  // An escape sequence or a huge word in a script reaches the terminal escaped and cut.
  const std::string title = dir.write("title.txt", "\xC2\x9D" "0;owned\xC2\x9C down 1 2\n");
  Result escaped = run({"--headless", "--script", title}, dir);
  EXPECT_EQ(escaped.status, 2);
  EXPECT_EQ(escaped.err, title + ":1: the control character \\u009d at byte 1 of the line; a script is text, with "
                                 "blanks or tabs between words\n");
  const std::string word = dir.write("latin1.txt", "0 down 1 2\n0 \xE9t\xE9 1 2\n");
  Result shown = run({"--headless", "--script", word}, dir);
  EXPECT_EQ(shown.status, 2);
  EXPECT_EQ(shown.err, word + ":2: unknown event \"\\xe9t\\xe9\"\n");
  const std::string huge = dir.write("word.txt", "0 down 1 2\n0 " + std::string(3 << 20, 'w') + "\n");
  Result cut = run({"--headless", "--script", huge}, dir);
  EXPECT_EQ(cut.status, 2);
  EXPECT_LT(cut.err.size(), 700u);
  EXPECT_NE(cut.err.find("... (3145728 bytes in all)\"\n"), std::string::npos) << cut.err.substr(0, 700);
}

TEST(Program, AnOptionMistakeIsOneLineThatPointsToTheHelp) {
  testsupport::TempDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));
  struct Case {
    std::vector<std::string> arguments;
    std::string line;  // all of standard error
  };
  const Case cases[] = {
      {{"--fly"}, "pawclinic: unknown option --fly; see --help\n"},
      {{"--headless", "--scale=1e308"},
       "pawclinic: --scale: \"1e308\" is not 1, 2 or 3 (pixels per point); see --help\n"},
      {{"--headless", "--frame=2000x100"},
       "pawclinic: --frame: \"2000x100\": the longer side may be at most 3 times the shorter; see --help\n"},
      {{"--headless", "--frame=20000x20000"},
       "pawclinic: --frame: \"20000x20000\": each side is from 64 to 16384 pixels; see --help\n"},
      {{"--headless", "--frame=1136x640"},
       "pawclinic: --frame: 1136x640 is wider than tall; the game is laid out for portrait only (a frame no "
       "wider than it is tall); see --help\n"},
      {{"--headless", "--frames=99999999999"},
       "pawclinic: --frames: \"99999999999\" is not a whole number of frames from 1 to 10000000; see "
       "--help\n"},
      {{"--model=\x1b]0;owned\x07"},
       "pawclinic: --model: \"\\x1b]0;owned\\x07\" is not 1 to 64 characters without control characters; see "
       "--help\n"},
      // What reads for ever, blocks or holds nothing is not a script.
      {{"--headless", "--script=/dev/zero"},
       "pawclinic: --script: /dev/zero is a device, not a script file; see --help\n"},
      {{"--headless", "--script", pipe},
       "pawclinic: --script: " + pipe + " is a pipe, not a script file; see --help\n"},
      {{"--headless", "--script", dir.file("folder")},
       "pawclinic: --script: " + dir.file("folder") + " is a folder, not a script file; see --help\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Program program(c.arguments, dir);
    const bool ended = program.exits();
    if (!ended) program.kill9();
    Result r = program.wait();
    ASSERT_TRUE(ended) << "still running after the hang limit";
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(r.out, "");  // no second wording, no usage
  }
}

TEST(Program, HelpIsTheSameFromTheProgramAndFromThePlayScriptWhichBuildsNothingForIt) {
  testsupport::TempDir dir;
  Result help = run({"-h"}, dir);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: pawclinic", 0), 0u) << help.out;

  Result play = runPlayScriptAlone("--help", dir);
  EXPECT_EQ(play.status, 0) << play.out;
  EXPECT_NE(play.out.find(help.out), std::string::npos) << play.out;
}

TEST(Program, HelpThatCannotBeWrittenIsAFailure) {
  testsupport::TempDir dir;
  Program program({"--help"}, dir, false, {}, false, [](posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
  });
  const Result r = program.wait();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "pawclinic: standard output cannot be written (No space left on device); nothing more is "
            "written there\n");
}

TEST(Program, AFileSizeLimitFailsAWriteAsAFullDiskDoes) {
  // Under `ulimit -f 2` (2 KiB): a write past the limit fails (EFBIG) instead of ending the
  // program, the save says so and the run goes on, as on a full disk.
  testsupport::TempDir dir;
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit limited = before;
  limited.rlim_cur = 2048;
  // The program inherits the limit, set around its start only.
  const auto start = [&](const std::vector<std::string>& arguments, bool piped,
                         const apptest::Descriptors& output) {
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    auto program = std::make_unique<Program>(arguments, dir, piped,
                                             std::vector<std::string>{"PAWCLINIC_VERBOSE=0"}, false, output);
    setrlimit(RLIMIT_FSIZE, &before);
    return program;
  };
  {
    SCOPED_TRACE("saves past the limit");
    const std::string shot = dir.file("shot.png");
    auto program =
        start({"--headless", "--frames=2", "--screenshot", shot, "--home", dir.file("home")}, true, {});
    const std::string log = program->readToEnd();
    const Result r = program->wait();
    EXPECT_EQ(program->killedBy(), 0);
    EXPECT_EQ(r.status, 1);  // the screenshot, larger than the limit
    EXPECT_EQ(r.err, "pawclinic: cannot write the screenshot " + shot + ": File too large\n");
    EXPECT_NE(log.find("Library/Caches/startup-pictures not saved (writing: File too large)"),
              std::string::npos)
        << log;
    EXPECT_FALSE(std::filesystem::exists(shot));
  }
  {
    SCOPED_TRACE("the log appended to a file past the limit");
    const std::string logFile = dir.write("log", std::string(4096, '.'));
    auto program = start({"--headless", "--frames=2", "--home", dir.file("home2")}, false,
                         [&logFile](posix_spawn_file_actions_t& actions) {
                           posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                                            O_WRONLY | O_APPEND, 0);
                         });
    const Result r = program->wait();
    EXPECT_EQ(program->killedBy(), 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "pawclinic: standard output cannot be written (File too large); nothing more is written "
              "there\n");
  }
}

TEST(Program, AFailureIsOneLineOnStandardErrorAndAStatusOfOne) {
  testsupport::TempDir dir;
  const std::string notAFolder = dir.write("file", "");
  struct Case {
    std::vector<std::string> arguments;
    std::string start, end;  // of the one line on standard error
    bool launched;           // whether the launch's start-up ran before the failure
  };
  const Case cases[] = {
      {{"--headless", "--frames=1", "--screenshot", dir.file("missing/shot.png"), "--home", dir.file("home")},
       "pawclinic: cannot write the screenshot " + dir.file("missing/shot.png") +
           ": No such file or directory",
       "",
       true},
      {{"--headless", "--frames=1", "--home", notAFolder + "/home"},
       "pawclinic: the home folder cannot be used: cannot create " + notAFolder + "/home: Not a directory",
       "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Verbose: the framework's set-up line marks the launch.
    Result r = run(c.arguments, dir, {"PAWCLINIC_VERBOSE=1"});
    EXPECT_EQ(r.status, 1);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    EXPECT_EQ(r.err.rfind(c.start, 0), 0u) << r.err;
    EXPECT_EQ(r.err.compare(r.err.size() - 1 - c.end.size(), c.end.size(), c.end), 0) << r.err;
    EXPECT_EQ(r.out.find("TuckboxManager") != std::string::npos, c.launched) << r.out;
    EXPECT_EQ(r.out.find("OpenGL ES 2"), std::string::npos) << r.out;  // not a missing GL
    EXPECT_EQ(r.out.find("AppHome: cannot create"), std::string::npos) << r.out;
  }
}

TEST(Program, WithoutADisplayItSaysSoAndEndsAtOnce) {
  struct Case {
    std::vector<std::string> environment;
    std::string reason;  // a part of the error line
  };
  // SDL would fall back to drawing into memory in the first three; the program must not run unseen.
  const Case cases[] = {
      {{"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {{"SDL_VIDEODRIVER=", "DISPLAY=:975", "WAYLAND_DISPLAY="}, "the display cannot be opened (DISPLAY=:975)"},
      // The environment's values are outside text: escaped and cut, the line one line.
      {{"SDL_VIDEODRIVER=", "DISPLAY=:975\n\x1b[2J" + std::string(100000, 'x'),
        "WAYLAND_DISPLAY=w\x1b]0;owned\x07"},
       "the display cannot be opened (WAYLAND_DISPLAY=w\\x1b]0;owned\\x07, DISPLAY=:975\\n\\x1b[2Jxxx"},
      {{"SDL_VIDEODRIVER=offscreen"}, "SDL_VIDEODRIVER=offscreen draws into memory"},
      {{"SDL_VIDEODRIVER=no-such-driver", "DISPLAY=", "WAYLAND_DISPLAY="}, "the video system does not start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    testsupport::TempDir dir;
    Program program({"--home", dir.file("home")}, dir, false, c.environment);
    const bool ended = program.exits();
    if (!ended) program.kill9();
    Result r = program.wait();
    ASSERT_TRUE(ended) << "still running after the hang limit";
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("pawclinic: no window can be opened: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err.substr(0, 1000);
    EXPECT_LT(r.err.size(), 2000u);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err.substr(0, 1000);
  }
}

TEST(Program, ThePlayScriptLooksForADisplayBeforeItBuilds) {
  testsupport::TempDir dir;
  Result r = runPlayScriptAlone("--device=tablet", dir);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("scripts/play: no display"), std::string::npos) << r.out;
}

TEST(Program, SettingsSurviveAKillAfterGoingToTheBackground) {
  testsupport::TempDir dir;
  // The run would go on for a long time after minimising; it is killed as soon as it is there.
  const std::string script = dir.write("minimise.txt", "0.1 state minimise\n100000 state restore\n");
  Program program({"--headless", "--script", script, "--home", dir.file("home")}, dir, true);
  ASSERT_TRUE(program.waitForLine("AppController: in the background"));
  program.kill9();
  program.wait();
  EXPECT_EQ(program.killedBy(), SIGKILL);

  host::UserDefaults saved(dir.file("home") + "/Library/Preferences/defaults.plist");
  EXPECT_TRUE(saved.boolForKey("enteredBackground"));
  EXPECT_TRUE(saved.boolForKey("APP_IN_BACKGROUND"));
  EXPECT_EQ(saved.stringForKey("APP_ID"), "1000000001");
}

// Every file and folder under a folder, with the bytes of each file.
std::map<std::string, std::string> contentsOf(const std::string& folder) {
  std::map<std::string, std::string> all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    all[name] = entry.is_regular_file() ? testsupport::TempDir::read(entry.path().string()) : "(folder)";
  }
  return all;
}

TEST(Program, ASecondProgramOnAHomeInUseStopsBeforeWritingAndAKilledOneFreesIt) {
  testsupport::TempDir dir, other;
  const std::string home = dir.file("home");
  const std::string script = dir.write("minimise.txt", "0.1 state minimise\n100000 state restore\n");
  Program first({"--headless", "--script", script, "--home", home}, dir, true);
  ASSERT_TRUE(first.waitForLine("AppController: in the background"));
  first.pause();  // it keeps its home while it writes nothing
  const auto before = contentsOf(home);

  Result second = run({"--headless", "--frames=1", "--home", home}, other);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "pawclinic: the home folder " + home +
                            " is in use by another pawclinic; one program at a time can use a home\n");
  EXPECT_EQ(second.out.find("TuckboxManager"), std::string::npos) << "nothing launched";
  EXPECT_EQ(contentsOf(home), before);

  first.kill9();
  first.wait();
  ASSERT_EQ(first.killedBy(), SIGKILL);
  Result third = run({"--headless", "--frames=1", "--home", home}, other);
  EXPECT_EQ(third.status, 0) << third.err;
}

TEST(Program, AScreenshotReplacesNothingButAFile) {
  testsupport::TempDir dir;
  const std::string target = dir.write("target.png", "kept");
  for (const testsupport::NotAFile& thing : testsupport::notAFiles()) {
    SCOPED_TRACE(thing.kind);
    if (std::string(thing.kind) == "a folder") continue;  // the writer's own test has it; runs are slow
    const std::string path = dir.file(std::string("shot-") + thing.kind);
    if (!thing.make(path, target)) continue;  // a device, by a user who may not make one
    struct stat before {}, after {};
    lstat(path.c_str(), &before);
    Result r = run({"--headless", "--frames=1", "--screenshot", path, "--home", dir.file("home")}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pawclinic: cannot write the screenshot " + path + ": it is " + thing.kind +
                         ", not a regular file; left as it is\n");
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(testsupport::TempDir::read(target), "kept");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("tmp-"), std::string::npos) << entry.path();
}

// Runs the program as a user the password database does not know, with nothing in its
// environment but PATH; answers the exit status and standard error.
Result runAsUnknownUser(const std::vector<std::string>& arguments, const testsupport::TempDir& dir) {
  uid_t uid = 54321;
  while (getpwuid(uid)) ++uid;
  std::vector<std::string> args{testsupport::build::kProgram};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string path = "PATH=/usr/bin:/bin";
  char* envp[] = {path.data(), nullptr};
  const std::string errFile = dir.file("stderr");
  Result r;
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || dup2(err, 2) < 0 || setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(127);
    execve(argv[0], argv.data(), envp);
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.err = testsupport::TempDir::read(errFile);
  return r;
}

TEST(Program, WithNoHomeToGoByItAsksForOne) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the program as a user without a password entry";
  testsupport::TempDir dir;
  Result r = runAsUnknownUser({"--headless", "--frames=1"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("pawclinic: no home folder: HOME is not set and the password database has no home for "
                        "user ", 0),
            0u)
      << r.err;
  EXPECT_NE(r.err.find("; pass --home=DIR\n"), std::string::npos) << r.err;
}

}  // namespace
