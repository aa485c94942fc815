// Writing standard output and standard error: whole texts in pieces a pipe takes at once, through
// a non-blocking description of the stream's own, with a wait for the reader that a stop signal
// bounds, and a stream given up, once, when it cannot be written.
#include "host/foundation/StandardStreams.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "host/foundation/SignalHandlers.h"
#include "host/foundation/StopSignals.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// How long a stream may take nothing once the game is closing.
constexpr std::chrono::milliseconds kClosingWait{1000};
// The pause before trying again a stream that looked writable but took nothing (a terminal with
// room for less than a line end's two bytes).
constexpr int kRetryMilliseconds = 10;

// The descriptor writes of fd go through. The description behind fd is shared with the programs
// before and after this one (the shell, the rest of a pipeline), whose flags must stay as they
// are, so a pipe or a terminal gets a description of the program's own, opened non-blocking: a
// write then never waits inside write(), where a stop signal could not end the wait (a terminal
// that stops reading in the middle of a text, a pipe filled by another writer between the poll
// and the write). A regular file or /dev/null does not keep a write waiting, and a socket is
// written with MSG_DONTWAIT: fd itself. Should the pipe or terminal not open again, fd too.
int writerFor(int fd, bool& socket) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return fd;
  socket = S_ISSOCK(st.st_mode);
  if (!S_ISFIFO(st.st_mode) && !(S_ISCHR(st.st_mode) && isatty(fd))) return fd;
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  const int own = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return own >= 0 ? own : fd;
}

struct Stream {
  Stream(int fd, const char* name) : name(name), fd(writerFor(fd, socket)) {}
  const char* const name;
  bool socket = false;
  const int fd;  // what is written to (see writerFor)
  std::mutex mutex;
  std::atomic<bool> givenUp{false};
};

Stream& streamOf(StandardStream which) {
  static Stream output{STDOUT_FILENO, "standard output"};
  static Stream error{STDERR_FILENO, "standard error"};
  return which == StandardStream::Output ? output : error;
}

void doNothing(int) {}

ssize_t writeSome(const Stream& stream, const char* data, std::size_t size) {
  return stream.socket ? ::send(stream.fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL)
                       : ::write(stream.fd, data, size);
}

int millisecondsUntil(Clock::time_point limit) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Writes all of text. Before a stop signal the waits last as long as the reader takes, woken by
// the signal; after it, the stream has a second from the signal or from its last progress to
// take more. Empty when all was written, else why not.
std::string writeAll(const Stream& stream, std::string_view text) {
  std::size_t done = 0;
  bool closing = StopSignals::received() != 0;
  Clock::time_point lastProgress = Clock::now();
  bool stalled = false;  // the last write took nothing although the stream looked writable
  while (done < text.size()) {
    if (!closing && StopSignals::received() != 0) {
      closing = true;
      lastProgress = Clock::now();  // the reader's second starts with the signal
    }
    int timeout = -1;
    if (closing) {
      timeout = millisecondsUntil(lastProgress + kClosingWait);
      if (timeout == 0) return "took nothing for a second while the game closed";
    }
    if (stalled) {
      // It looked writable but took nothing: a moment (or the stop signal) before trying again.
      pollfd wake{closing ? -1 : StopSignals::wakeDescriptor(), POLLIN, 0};
      poll(&wake, 1, timeout < 0 ? kRetryMilliseconds : std::min(timeout, kRetryMilliseconds));
      stalled = false;
      continue;
    }
    pollfd fds[2] = {{stream.fd, POLLOUT, 0}, {closing ? -1 : StopSignals::wakeDescriptor(), POLLIN, 0}};
    const int ready = poll(fds, 2, timeout);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    // Woken by the stop signal: from now on the wait is bounded.
    if (ready > 0 && fds[0].revents == 0) continue;
    // Writable, or an error for the write to report. At most PIPE_BUF bytes: a pipe takes that
    // many whole or none, so lines of the two streams sharing one pipe are never mixed.
    const std::size_t piece = std::min<std::size_t>(text.size() - done, PIPE_BUF);
    const ssize_t written = writeSome(stream, text.data() + done, piece);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      lastProgress = Clock::now();
      stalled = false;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      stalled = true;
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return std::string("cannot be written (") + std::strerror(written < 0 ? errno : EIO) + ")";
    }
  }
  return std::string();
}

}  // namespace

void prepareStandardStreams() {
  // open() takes the lowest free number: the closed descriptor itself.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null < 0) break;
    if (null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  // Handlers rather than SIG_IGN: an ignored signal would stay ignored in the programs started
  // from here (xdg-open and the browser it starts), which expect the default.
  installSignalHandler(SIGPIPE, doNothing);
  installSignalHandler(SIGXFSZ, doNothing);
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
}

bool writeStandardStream(StandardStream which, std::string_view text) {
  Stream& stream = streamOf(which);
  std::string failure;
  {
    std::lock_guard<std::mutex> lock(stream.mutex);
    if (stream.givenUp) return false;
    failure = writeAll(stream, text);
    if (failure.empty()) return true;
    stream.givenUp = true;
  }
  // Said once, on the other stream (unless that one is given up too), outside this one's lock.
  const StandardStream other =
      which == StandardStream::Output ? StandardStream::Error : StandardStream::Output;
  writeStandardStream(
      other, std::string("pawclinic: ") + stream.name + " " + failure + "; nothing more is written there\n");
  return false;
}

}  // namespace host
