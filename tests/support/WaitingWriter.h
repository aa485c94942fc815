// Whether a thread is held up writing to a file (a pipe or a terminal that takes nothing): asleep
// in write() to a descriptor on that file, or in poll() waiting for one to take more. Read from
// /proc: the thread's state, its system call with its arguments and, for a poll, the descriptors
// it waits on (from the process's memory, which a test may read in itself and in the programs it
// started). Header-only.
#pragma once

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HangLimit.h"

namespace testsupport {

namespace waitingwriter {

inline std::string fileOf(pid_t pid, long fd) {
  char target[512];
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace waitingwriter

// True when the thread tid of process pid sleeps in a write to the file that the process's
// descriptor fd is open on, or in a poll for a descriptor on that file to take more.
inline bool isWaitingToWrite(pid_t pid, pid_t tid, int fd) {
  const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid);
  std::ifstream stat(task + "/stat");
  std::string statLine;
  std::getline(stat, statLine);
  const std::size_t nameEnd = statLine.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 2 >= statLine.size() || statLine[nameEnd + 2] != 'S')
    return false;
  std::ifstream call(task + "/syscall");
  long number = -1;
  std::vector<std::uint64_t> arguments;
  if (!(call >> number)) return false;  // "running"
  for (std::string word; arguments.size() < 2 && call >> word;)
    arguments.push_back(std::stoull(word, nullptr, 16));
  const std::string file = waitingwriter::fileOf(pid, fd);
  if (file.empty() || arguments.size() < 2) return false;
  if (number == SYS_write || number == SYS_writev)
    return waitingwriter::fileOf(pid, static_cast<long>(arguments[0])) == file;
  if (number != SYS_poll && number != SYS_ppoll) return false;
  std::ifstream memory("/proc/" + std::to_string(pid) + "/mem", std::ios::binary);
  std::vector<pollfd> waits(static_cast<std::size_t>(std::min<std::uint64_t>(arguments[1], 64)));
  memory.seekg(static_cast<std::streamoff>(arguments[0]));
  if (!memory.read(reinterpret_cast<char*>(waits.data()),
                   static_cast<std::streamsize>(waits.size() * sizeof(pollfd))))
    return false;
  for (const pollfd& wait : waits) {
    if (wait.fd >= 0 && (wait.events & POLLOUT) && waitingwriter::fileOf(pid, wait.fd) == file) return true;
  }
  return false;
}

// Waits until isWaitingToWrite holds, looking again every 10 ms; false when it does not by the
// hang limit.
inline bool waitUntilWaitingToWrite(pid_t pid, pid_t tid, int fd) {
  const auto limit = std::chrono::steady_clock::now() + kHangLimit;
  while (std::chrono::steady_clock::now() < limit) {
    if (isWaitingToWrite(pid, tid, fd)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the next look at the thread
  }
  return false;
}

}  // namespace testsupport
