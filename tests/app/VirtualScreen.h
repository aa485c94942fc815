// A virtual X server (Xvfb) of the test's own, on a display number it picks itself: the program's
// window opens there. It goes with this object, and with the test process even when a test
// crashes. Header-only; Xvfb is looked up in PATH.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace apptest {

class VirtualScreen {
 public:
  explicit VirtualScreen(int width = 1024, int height = 768) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args = {
        "Xvfb",      "-displayfd", std::to_string(fds[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execvp("Xvfb", argv.data());
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display's number once it takes connections.
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number_ += c;
    close(fds[0]);
  }
  ~VirtualScreen() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  bool ready() const { return !number_.empty(); }
  std::string display() const { return ":" + number_; }

 private:
  pid_t pid_ = -1;
  std::string number_;
};

// One virtual screen for the whole test process, of the size the first caller asks for, started
// then and kept to the process's end: SDL's video system, once started in a process, keeps its
// connection to the display it started on. Empty when Xvfb did not start.
inline const std::string& processVirtualDisplay(int width, int height) {
  static const VirtualScreen screen(width, height);
  static const std::string display = screen.ready() ? screen.display() : "";
  return display;
}

}  // namespace apptest
