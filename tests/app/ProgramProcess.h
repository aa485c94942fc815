// The program run as a separate process by the application tests: its arguments, environment
// changes, output captured in files of a temporary folder (or stdout piped to be read line by
// line), its exit status or the signal that ended it. The waits for a line, the end of the output
// or the end after a signal give up only at the hang limit; the program is killed with the object.
// Header-only; it runs the program the build put in the app bundle.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
// This C library's header lacks the C++ linkage wrapper.
extern "C" {
#include <sys/pidfd.h>
}
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BuildPaths.h"
#include "HangLimit.h"
#include "TempDir.h"
#include "WaitingWriter.h"

extern char** environ;

namespace apptest {

struct Result {
  int status = -1;  // the exit status, or -1 when killed by a signal
  std::string out, err;
};

// The environment of this test, with changes ("NAME=value").
inline std::vector<std::string> environment(const std::vector<std::string>& changes) {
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

// Changes to the program's descriptors, made after its output is set up: closing one (as `>&-`
// does) or pointing one elsewhere.
using Descriptors = std::function<void(posix_spawn_file_actions_t&)>;

class Program {
 public:
  // Starts the program; its output goes to files in dir (or stdout to a pipe when piped). With
  // outputFull too, the pipe is full before the program starts, as a reader that takes nothing
  // (a stopped terminal, a pager left waiting) leaves it. The program inherits the calling
  // thread's signal mask and the process's limits.
  Program(const std::vector<std::string>& arguments, const testsupport::TempDir& dir, bool piped = false,
          const std::vector<std::string>& envChanges = {}, bool outputFull = false,
          const Descriptors& descriptors = {})
      : dir_(dir) {
    std::vector<std::string> args{testsupport::build::kProgram};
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
      if (outputFull) fill(pipeFds[1]);
      posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
      posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, dir.file("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, dir.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptors) descriptors(actions);
    // The stop signals take their default action, as in a terminal, even where the test's runner
    // ignores them (a background job of a script ignores SIGINT).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, s);
    posix_spawnattr_setsigdefault(&attributes, &stopSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn(&pid_, testsupport::build::kProgram, &actions, &attributes, argv.data(), envp.data()) != 0)
      pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    out_ = pipeFds[0];
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Reads the piped output until a line holds the text; false at the end of the output, or (with
  // a test failure) when no such line has come by the hang limit.
  bool waitForLine(const std::string& text) {
    const Clock::time_point limit = Clock::now() + testsupport::kHangLimit;
    for (;;) {
      for (size_t end; (end = unread_.find('\n')) != std::string::npos;) {
        const std::string line = unread_.substr(0, end + 1);
        unread_.erase(0, end + 1);
        piped_ += line;
        if (line.find(text) != std::string::npos) return true;
      }
      if (!readMore(limit)) break;
    }
    // The last line, without its line end.
    const std::string rest = unread_;
    piped_ += rest;
    unread_.clear();
    if (!rest.empty() && rest.find(text) != std::string::npos) return true;
    if (timedOut_) ADD_FAILURE() << "no line with \"" << text << "\" after " << testsupport::kHangLimit.count() << " s";
    return false;
  }
  // Reads the piped output to its end; answers all of it, the lines waitForLine read included.
  const std::string& readToEnd() {
    const Clock::time_point limit = Clock::now() + testsupport::kHangLimit;
    while (readMore(limit)) {
    }
    piped_ += unread_;
    unread_.clear();
    if (timedOut_) ADD_FAILURE() << "the output did not end after " << testsupport::kHangLimit.count() << " s";
    return piped_;
  }
  // Closes the read end of the piped output, as a reader that has ended (`| head -1`) does.
  void stopReading() {
    if (out_ >= 0) close(out_);
    out_ = -1;
  }
  // Waits for the program to have a handler for the signal; false when it has none by the hang
  // limit (or has ended).
  bool waitUntilCatching(int signal) {
    const Clock::time_point limit = Clock::now() + testsupport::kHangLimit;
    const std::string status = "/proc/" + std::to_string(pid_) + "/status";
    while (Clock::now() < limit) {
      std::ifstream in(status);
      if (!in) return false;
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        if (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the next look at the status
    }
    return false;
  }
  // Waits until the program's main thread is held up writing to its descriptor fd (asleep in a
  // write there, or in a poll for it to take more); false when it is not by the hang limit.
  bool waitUntilWaitingToWrite(int fd) {
    return pid_ > 0 && testsupport::waitUntilWaitingToWrite(pid_, pid_, fd);
  }
  void kill9() { kill(pid_, SIGKILL); }
  // Sends a signal (SIGINT as Ctrl+C in its terminal does, SIGHUP as a closed terminal does).
  void signal(int number) { kill(pid_, number); }
  // Waits for the program to end (without reaping it); false when it is still running at the hang
  // limit.
  bool exits() { return endsBy(Clock::now() + testsupport::kHangLimit); }
  // Asks the program to end: it closes the game as closing its window does, then ends by the
  // signal.
  void terminate() { kill(pid_, SIGTERM); }
  // Holds the program still (SIGSTOP) or lets it go on (SIGCONT).
  void pause() { kill(pid_, SIGSTOP); }
  void resume() { kill(pid_, SIGCONT); }
  // Waits for the program to end and reaps it. A run takes as long as its work (the whole visit
  // draws six thousand frames, many times slower on a loaded machine), so this wait has no limit
  // of its own: CTest's per-test limit catches a run that never ends.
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
  using Clock = std::chrono::steady_clock;

  // Writes into the pipe until it takes no more, then leaves its end blocking, as it was.
  static void fill(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, '.');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    fcntl(fd, F_SETFL, flags);
  }

  static int millisecondsUntil(Clock::time_point limit) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }
  // True when the program has ended by then (it is left to be reaped).
  bool endsBy(Clock::time_point limit) {
    if (pid_ <= 0) return true;
    const int fd = pidfd_open(pid_, 0);
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    int ready;
    do ready = poll(&p, 1, millisecondsUntil(limit));
    while (ready < 0 && errno == EINTR);
    close(fd);
    return ready == 1;
  }
  // Reads what the pipe holds into unread_; false at its end, or at the limit (timedOut_).
  bool readMore(Clock::time_point limit) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    int ready;
    do ready = poll(&p, 1, millisecondsUntil(limit));
    while (ready < 0 && errno == EINTR);
    if (ready == 0) timedOut_ = true;
    if (ready != 1) return false;
    char block[4096];
    ssize_t n;
    do n = read(out_, block, sizeof block);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    unread_.append(block, static_cast<size_t>(n));
    return true;
  }

  const testsupport::TempDir& dir_;
  pid_t pid_ = -1;
  int out_ = -1;         // the read end of the piped stdout
  std::string unread_;   // read from the pipe, not yet split into lines
  std::string piped_;    // the lines handed out so far
  bool timedOut_ = false;
  int killedBy_ = 0;
};

inline Result run(const std::vector<std::string>& arguments, const testsupport::TempDir& dir,
           const std::vector<std::string>& envChanges = {}) {
  Program program(arguments, dir, false, envChanges);
  return program.wait();
}

}  // namespace apptest
