// A small HTTP/1.1 server for network tests, on 127.0.0.1 at a free port, serving one connection
// at a time on its own thread. Each request is recorded (method, path, header lines, body) and
// answered by the test's handler. Every socket wait is bounded, so a stuck peer cannot hang a
// test. Header-only.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HangLimit.h"

namespace testsupport {

struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::string> headerLines;  // as sent, without line ends
  std::string body;
};

// What the handler answers. hang: send nothing and keep the connection open until the client
// gives up (or the server stops).
struct CannedResponse {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::string> headerLines;
  std::string body;
  bool hang = false;
};

class TestHttpServer {
 public:
  using Handler = std::function<CannedResponse(const RecordedRequest&)>;

  explicit TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0) {
      close(listener_);
      listener_ = -1;
      return;
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  ~TestHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }

  bool started() const { return listener_ >= 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<RecordedRequest> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  // Waits until count requests have been answered in full; false at the hang limit.
  bool waitForAnswered(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kHangLimit, [&] { return answered_ >= count; });
  }

  // A port on 127.0.0.1 where nothing listens (bound, then closed again).
  static int closedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }

 private:
  static constexpr int kPollMs = 50;
  // Longest a client may take between bytes, and a hanging answer's longest hold: a client that
  // is only slow (a loaded machine) must not be taken for one that went away.
  static constexpr int kPeerLimitMs = static_cast<int>(std::chrono::milliseconds(kHangLimit).count());

  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, kPollMs) <= 0) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      handle(client);
      close(client);
    }
  }

  // Reads more bytes into buffer; false on end, error, stop or the peer limit.
  bool readMore(int fd, std::string& buffer) {
    for (int waited = 0; !stop_ && waited < kPeerLimitMs; waited += kPollMs) {
      pollfd p{fd, POLLIN, 0};
      int ready = poll(&p, 1, kPollMs);
      if (ready < 0) return false;
      if (ready == 0) continue;
      char chunk[4096];
      ssize_t got = recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      buffer.append(chunk, static_cast<size_t>(got));
      return true;
    }
    return false;
  }

  void handle(int fd) {
    std::string buffer;
    size_t headerEnd;
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (!readMore(fd, buffer)) return;
      // A TLS handshake (record type 0x16) is not HTTP: hang up at once.
      if (buffer[0] == '\x16') return;
    }
    RecordedRequest request;
    std::string head = buffer.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    size_t space1 = requestLine.find(' ');
    size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
    size_t contentLength = 0;
    while (lineEnd != std::string::npos) {
      size_t start = lineEnd + 2;
      lineEnd = head.find("\r\n", start);
      std::string line =
          head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
      if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0) contentLength = std::stoul(line.substr(15));
      request.headerLines.push_back(line);
    }
    request.body = buffer.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
      if (!readMore(fd, request.body)) return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }
    CannedResponse answer = handler_(request);
    if (answer.hang) {
      std::string ignored;
      while (readMore(fd, ignored)) {
      }
    } else {
      std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
      for (const std::string& line : answer.headerLines) out += line + "\r\n";
      out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
      out += answer.body;
      size_t sent = 0;
      while (sent < out.size()) {
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ++answered_;
    changed_.notify_all();
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RecordedRequest> requests_;
  size_t answered_ = 0;
};

}  // namespace testsupport
