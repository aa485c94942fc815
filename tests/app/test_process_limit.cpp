// The program under a limit on processes (ulimit -u, prlimit --nproc, a container's pids limit):
// the software rasteriser is given only the threads that can start, so the game runs, and a stop
// signal still ends it. The limit binds an ordinary user only (root ignores it), so a test run as
// root runs the program as the user "nobody", with a home of that user's own.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
// This C library's header lacks the C++ linkage wrapper.
extern "C" {
#include <sys/pidfd.h>
}

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "HangLimit.h"
#include "TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program run with RLIMIT_NPROC at 1: the user already has a task (this one, once it runs), so
// no thread at all can start. Its standard output comes through a pipe, read line by line.
class LimitedProgram {
 public:
  LimitedProgram(uid_t uid, gid_t gid, const std::string& home, const std::vector<std::string>& arguments,
                 const std::string& errFile) {
    std::vector<std::string> args{testsupport::build::kProgram, "--headless", "--home=" + home};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";  // the leak checker needs a thread of its own
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name == "ASAN_OPTIONS") asan = entry + ":detect_leaks=0";
      // The program chooses the rasteriser's threads itself; its home and log are the test's.
      if (name != "ASAN_OPTIONS" && name != "LP_NUM_THREADS" && name != "HOME" && name != "PAWCLINIC_VERBOSE")
        env.push_back(entry);
    }
    env.push_back(asan);
    env.push_back("HOME=" + home);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls from here to the exec.
      const rlimit one{1, 1};
      sigset_t none;
      sigemptyset(&none);
      for (int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (dup2(out[1], 1) < 0 || dup2(err, 2) < 0) _exit(126);
      if (getuid() != uid && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
      if (setrlimit(RLIMIT_NPROC, &one) != 0) _exit(126);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(out[1]);
    if (err >= 0) close(err);
    out_ = out[0];
  }
  ~LimitedProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  LimitedProgram(const LimitedProgram&) = delete;
  LimitedProgram& operator=(const LimitedProgram&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }
  // Reads the output until a line holds the text; false at its end or the hang limit.
  bool waitForLine(const std::string& text) {
    const Clock::time_point limit = Clock::now() + testsupport::kHangLimit;
    for (;;) {
      for (size_t end; (end = unread_.find('\n')) != std::string::npos; unread_.erase(0, end + 1)) {
        if (unread_.substr(0, end).find(text) != std::string::npos) return true;
      }
      if (!readMore(limit)) return false;
    }
  }
  // Everything read so far and the rest up to the end of the output (or the hang limit).
  std::string readToEnd() {
    const Clock::time_point limit = Clock::now() + testsupport::kHangLimit;
    while (readMore(limit)) {
    }
    return seen_;
  }
  // Waits for the end (the hang limit at most) and reaps; false when it is still running.
  bool ends(int& status) {
    const int fd = pidfd_open(pid_, 0);
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    int ready;
    do ready = poll(&p, 1, millisecondsUntil(Clock::now() + testsupport::kHangLimit));
    while (ready < 0 && errno == EINTR);
    close(fd);
    if (ready != 1 || waitpid(pid_, &status, 0) != pid_) return false;
    pid_ = -1;
    return true;
  }
  void signal(int number) { kill(pid_, number); }

 private:
  static int millisecondsUntil(Clock::time_point limit) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }
  bool readMore(Clock::time_point limit) {
    pollfd p{out_, POLLIN, 0};
    int ready;
    do ready = poll(&p, 1, millisecondsUntil(limit));
    while (ready < 0 && errno == EINTR);
    if (ready != 1) return false;
    char block[4096];
    const ssize_t n = read(out_, block, sizeof block);
    if (n <= 0) return false;
    unread_.append(block, static_cast<size_t>(n));
    seen_.append(block, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string unread_, seen_;
};

// A user the limit binds, with a home the program can write to; skips the test when there is none.
class LimitedUser : public ::testing::Test {
 protected:
  void SetUp() override {
    uid = getuid();
    gid = getgid();
    if (uid == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody) GTEST_SKIP() << "run as root without a user \"nobody\" to run the program as";
      uid = nobody->pw_uid;
      gid = nobody->pw_gid;
      // The program and its bundle must be readable by that user.
      for (std::filesystem::path p = testsupport::build::kProgram; p != p.root_path(); p = p.parent_path()) {
        struct stat st {};
        if (stat(p.c_str(), &st) != 0 || (st.st_mode & S_IROTH) == 0 || (st.st_mode & S_IXOTH) == 0)
          GTEST_SKIP() << "run as root, and " << p << " is not open to the user \"nobody\"";
      }
      chmod(dir.path().c_str(), 0711);
    }
    home = dir.file("home");
    std::filesystem::create_directory(home);
    if (chown(home.c_str(), uid, gid) != 0) GTEST_SKIP() << "cannot give the user its home " << home;
  }

  testsupport::TempDir dir;
  uid_t uid = 0;
  gid_t gid = 0;
  std::string home;
};

}  // namespace

// Where no thread can start, the rasteriser draws without threads of its own: the title is drawn
// and the run ends with status 0 (a rasteriser waiting for its threads would hang there).
TEST_F(LimitedUser, WhereNoThreadCanStartTheProgramRunsAndEnds) {
  LimitedProgram program(uid, gid, home, {"--frames=30"}, dir.file("stderr"));
  ASSERT_TRUE(program.started());
  const std::string out = program.readToEnd();
  int status = -1;
  ASSERT_TRUE(program.ends(status)) << "still running: " << out;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << "\n"
      << out << testsupport::TempDir::read(dir.file("stderr"));
  EXPECT_NE(out.find("Threads: only 0 more threads can be started (a limit on processes); the software "
                     "rasteriser draws without threads of its own\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Canvas: scene: IntroScene"), std::string::npos) << out;
}

// SIGTERM on the title screen closes the game and ends the program by the signal.
TEST_F(LimitedUser, WhereNoThreadCanStartAStopSignalEndsTheProgram) {
  LimitedProgram program(uid, gid, home, {"--frames=10000000"}, dir.file("stderr"));
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitForLine("Canvas: scene: IntroScene")) << program.readToEnd();
  program.signal(SIGTERM);
  int status = -1;
  ASSERT_TRUE(program.ends(status)) << "SIGTERM did not end it";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << "status " << status << "\n"
      << program.readToEnd() << testsupport::TempDir::read(dir.file("stderr"));
}
