// Writing standard output and standard error: whole texts in pieces a pipe takes at once, a wait
// for the reader that a stop signal bounds, and a stream given up, once, when it cannot be written.
#include "host/foundation/StandardStreams.h"

#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "host/foundation/SignalHandlers.h"
#include "host/foundation/StopSignals.h"

namespace host {
namespace {

// How long a stream may take nothing once the game is closing.
constexpr int kClosingWaitMilliseconds = 1000;

struct Stream {
  Stream(int fd, const char* name) : fd(fd), name(name) {}
  const int fd;
  const char* const name;
  std::mutex mutex;
  std::atomic<bool> givenUp{false};
};

Stream& streamOf(StandardStream which) {
  static Stream output{STDOUT_FILENO, "standard output"};
  static Stream error{STDERR_FILENO, "standard error"};
  return which == StandardStream::Output ? output : error;
}

void doNothing(int) {}

// Waits until fd takes a write (or has an error for the write to report). Before a stop signal
// this waits as long as the reader takes, woken by the signal; after it, the closing wait at
// most. False when that wait passed with nothing taken.
bool waitWritable(int fd) {
  for (;;) {
    const bool closing = StopSignals::received() != 0;
    pollfd fds[2] = {{fd, POLLOUT, 0}, {closing ? -1 : StopSignals::wakeDescriptor(), POLLIN, 0}};
    const int ready = poll(fds, 2, closing ? kClosingWaitMilliseconds : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || fds[0].revents != 0) return true;  // the write says what is wrong, if anything
    if (ready == 0) return false;
    // Woken by the stop signal: from now on the wait is bounded.
  }
}

}  // namespace

void prepareStandardStreams() {
  // A handler rather than SIG_IGN: an ignored signal would stay ignored in the programs started
  // from here (xdg-open and the browser it starts), which expect the default.
  installSignalHandler(SIGPIPE, doNothing);
}

bool writeStandardStream(StandardStream which, std::string_view text) {
  Stream& stream = streamOf(which);
  std::string failure;
  {
    std::lock_guard<std::mutex> lock(stream.mutex);
    if (stream.givenUp) return false;
    std::size_t done = 0;
    while (done < text.size()) {
      if (!waitWritable(stream.fd)) {
        failure = "took nothing for a second while the game closed";
        break;
      }
      // At most PIPE_BUF bytes: a pipe that polls writable takes that many without blocking.
      const std::size_t piece = std::min<std::size_t>(text.size() - done, PIPE_BUF);
      const ssize_t written = ::write(stream.fd, text.data() + done, piece);
      if (written > 0) {
        done += static_cast<std::size_t>(written);
      } else if (written < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
        continue;  // a stream made non-blocking by another program waits in poll() instead
      } else {
        failure = std::string("cannot be written (") + std::strerror(written < 0 ? errno : EIO) + ")";
        break;
      }
    }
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
