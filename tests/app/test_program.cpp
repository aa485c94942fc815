// The program as a person or a script runs it: headless runs that give the same picture twice,
// a scripted run, mistakes on the command line and in scripts, no window without a display, and
// settings that survive the program being killed once it went to the background.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "host/foundation/UserDefaults.h"
#include "host/image/ImageCodec.h"

extern char** environ;

namespace {

struct Result {
  int status = -1;  // the exit status, or -1 when killed by a signal
  std::string out, err;
};

// The environment of this test, with changes ("NAME=value").
std::vector<std::string> environment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& c : changes) replaced |= entry.substr(0, entry.find('=') + 1) == c.substr(0, c.find('=') + 1);
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  return env;
}

class Program {
 public:
  // Starts the program; its output goes to files in dir (or stdout to a pipe when piped).
  Program(const std::vector<std::string>& arguments, const testsupport::TempDir& dir, bool piped = false,
          const std::vector<std::string>& envChanges = {})
      : dir_(dir) {
    std::vector<std::string> args{PAWCLINIC_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment(envChanges);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (piped && pipe(pipeFds) == 0) {
      posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
      posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, dir.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, dir.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, PAWCLINIC_PROGRAM, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    if (pipeFds[0] >= 0) out_ = fdopen(pipeFds[0], "r");
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      wait();
    }
    if (out_) fclose(out_);
  }

  // Reads the piped output until a line holds the text; false at the end of the output.
  bool waitForLine(const std::string& text) {
    char line[4096];
    while (out_ && std::fgets(line, sizeof line, out_)) {
      if (std::string(line).find(text) != std::string::npos) return true;
    }
    return false;
  }
  void kill9() { kill(pid_, SIGKILL); }
  Result wait() {
    Result r;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      killedBy_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    pid_ = -1;
    r.out = testsupport::TempDir::read(dir_.file("stdout"));
    r.err = testsupport::TempDir::read(dir_.file("stderr"));
    return r;
  }
  int killedBy() const { return killedBy_; }

 private:
  const testsupport::TempDir& dir_;
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  int killedBy_ = 0;
};

Result run(const std::vector<std::string>& arguments, const testsupport::TempDir& dir,
           const std::vector<std::string>& envChanges = {}) {
  Program program(arguments, dir, false, envChanges);
  return program.wait();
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
}

TEST(Program, WithoutADisplayThereIsNoWindowAndAnError) {
  testsupport::TempDir dir;
  Result r = run({"--home", dir.file("home")}, dir, {"SDL_VIDEODRIVER=no-such-driver", "DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("no window could be opened"), std::string::npos) << r.err;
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

}  // namespace
