// Spawning, reaping and the child's resource usage.
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "support/BenchClock.h"

extern char** environ;

namespace bench {
namespace {

double toMs(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

}  // namespace

ChildRun runChild(const std::vector<std::string>& argv, bool quiet) {
  ChildRun run;
  if (argv.empty()) return run;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::fflush(stdout);  // the child's lines come after ours
  const double began = nowMs();
  pid_t pid = -1;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "bench: cannot start %s: %s\n", args[0], std::strerror(error));
    return run;
  }
  run.started = true;
  int status = 0;
  rusage usage{};
  pid_t reaped;
  do {
    reaped = wait4(pid, &status, 0, &usage);
  } while (reaped < 0 && errno == EINTR);
  run.wallMs = nowMs() - began;
  if (reaped != pid) return run;
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  run.cpuMs = toMs(usage.ru_utime) + toMs(usage.ru_stime);
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
  return run;
}

}  // namespace bench
