// Spawning, reaping and the child's resource usage.
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/BenchClock.h"

extern char** environ;

namespace bench {
namespace {

double toMs(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// VmHWM in kilobytes from a /proc/<pid> folder; 0 once the process is gone.
double readPeakKb(int procFolder) {
  const int fd = openat(procFolder, "status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[4096];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  const char* line = std::strstr(text, "VmHWM:");
  return line ? std::strtod(line + 6, nullptr) : 0;
}

}  // namespace

ChildRun runChild(const std::vector<std::string>& argv, bool quiet, const std::string& mark) {
  ChildRun run;
  if (argv.empty()) return run;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int output[2] = {-1, -1};
  if (!mark.empty() && pipe2(output, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output[1] >= 0) posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  if (quiet) {
    if (output[1] < 0) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::fflush(stdout);  // the child's lines come after ours
  const double began = nowMs();
  pid_t pid = -1;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output[1] >= 0) close(output[1]);
  if (error != 0) {
    if (output[0] >= 0) close(output[0]);
    std::fprintf(stderr, "bench: cannot start %s: %s\n", args[0], std::strerror(error));
    return run;
  }
  run.started = true;

  // The child's output, read as it comes; the reader ends when the child closes it at exit.
  std::thread reader;
  if (output[0] >= 0) {
    reader = std::thread([&run, &mark, began, fd = output[0]] {
      std::string pending;
      char chunk[4096];
      ssize_t n;
      while ((n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
        if (n <= 0 || run.markMs >= 0) continue;
        pending.append(chunk, static_cast<size_t>(n));
        if (pending.find(mark) != std::string::npos) {
          run.markMs = nowMs() - began;
          pending.clear();
        } else if (const size_t lineEnd = pending.rfind('\n'); lineEnd != std::string::npos) {
          pending.erase(0, lineEnd + 1);  // only the unfinished line can still complete the mark
        }
      }
      close(fd);
    });
  }

  // wait4's ru_maxrss cannot serve: a child made by fork or vfork starts from its parent's peak,
  // so a large benchmark process would hide the program's own. Its VmHWM is read while it runs
  // (the spawn returns once the child has exec'd). The folder, opened now, never names another
  // process that might later get the same id.
  const int procFolder = open(("/proc/" + std::to_string(pid)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::atomic<bool> exited{false};
  double peakKb = 0;
  std::thread watcher([&] {
    while (procFolder >= 0 && !exited.load()) {
      peakKb = std::max(peakKb, readPeakKb(procFolder));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });

  int status = 0;
  rusage usage{};
  pid_t reaped;
  do {
    reaped = wait4(pid, &status, 0, &usage);
  } while (reaped < 0 && errno == EINTR);
  run.wallMs = nowMs() - began;
  exited = true;
  watcher.join();
  if (reader.joinable()) reader.join();
  if (procFolder >= 0) close(procFolder);
  if (reaped != pid) return run;
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  run.cpuMs = toMs(usage.ru_utime) + toMs(usage.ru_stime);
  run.peakRssMb = peakKb / 1024;
  return run;
}

}  // namespace bench
