// Image views from web addresses: downloads from a server on 127.0.0.1, the file cache in
// Library/Caches, failures, https only with a byte cap, and the placeholder an image view shows
// meanwhile.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "TempDir.h"
#include "host/host.h"

using namespace host;

namespace {

// Serves fixed bodies by path over plain HTTP, one connection at a time.
class TinyServer {
 public:
  explicit TinyServer(std::map<std::string, std::string> files) : files_(std::move(files)) {
    // The address is left at port 0, so the system picks a free loopback port. getsockname then
    // reads that port back.
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 8);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The serving thread starts only after port_ is known, so url() is usable as soon as the
    // constructor returns.
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyServer() {
    // Shutting the socket down makes the blocked accept fail, so serve() returns and join() does
    // not hang.
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  // The server speaks plain HTTP; LocalHttps carries the https addresses to it.
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }

 private:
  void serve() {
    for (;;) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[1024];
      // The loop reads only up to the end of the headers; any request body is ignored.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, std::size_t(n));
      }
      ++requests_;
      // Takes the path between "GET " and the next space, so "GET /icon.png HTTP/1.1" gives
      // "/icon.png". A request with any other four-character prefix would be cut at the wrong
      // place.
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      auto it = files_.find(path);
      // An unknown path gets a 404 with an empty body. Every reply closes its connection.
      std::string reply = it == files_.end()
                              ? "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                              : "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(it->second.size()) +
                                    "\r\nConnection: close\r\n\r\n" + it->second;
      for (std::size_t sent = 0; sent < reply.size();) {
        ssize_t n = write(c, reply.data() + sent, reply.size() - sent);
        if (n <= 0) break;
        sent += std::size_t(n);
      }
      close(c);
    }
  }
  std::map<std::string, std::string> files_;
  int fd_ = -1;
  int port_ = 0;
  // The counter is atomic because the server thread increments it while the test thread reads it.
  std::atomic<int> requests_{0};
  std::thread thread_;
};

std::string pngOf(int w, int h) {
  std::string png;
  // Every byte is 200, alpha included, so the image is a uniform, partly transparent grey.
  std::vector<uint8_t> rgba(std::size_t(w) * h * 4, 200);
  ImageCodec::encodePng(rgba.data(), w, h, 4, png);
  return png;
}

struct Result {
  bool done = false;
  std::shared_ptr<Image> image;
  std::string error;
};

Result loadAndWait(const std::string& url) {
  Result r;
  ImageLoader::load(url, [&](std::shared_ptr<Image> image, const std::string& error) {
    r.done = true;
    r.image = image;
    r.error = error;
  });
  // The callback arrives through the main run loop. Each round waits for background work and then
  // runs the loop once, until the callback has set done.
  while (!r.done) {
    RunLoop::main().waitForBackground();
    RunLoop::main().runOnce();
  }
  return r;
}

// Runs the real transfer for the tests' https addresses, over plain http to the local server.
struct LocalHttps {
  LocalHttps() {
    setFetchTransfer([](const FetchRequest& request) {
      FetchRequest plain = request;
      plain.url = "http://" + request.url.substr(std::string("https://").size());
      plain.allowPlainHttp = true;
      return curlTransfer(plain);
    });
  }
  // Resetting the transfer hook keeps later tests from reaching the local rewrite.
  ~LocalHttps() { setFetchTransfer(nullptr); }
};

struct HomeFixture {
  testsupport::TempDir home;
  LocalHttps https;
  // The temporary directory becomes the app home, so the file cache lands inside it. The
  // destructor resets the home root to an empty string.
  HomeFixture() { AppHome::setRoot(home.path().string()); }
  ~HomeFixture() { AppHome::setRoot(""); }
};

}  // namespace

TEST(ImageLoader, DownloadsOnceThenAnswersFromTheCache) {
  HomeFixture f;
  TinyServer server({{"/icon.png", pngOf(3, 2)},
                     {"/junk.png", "not an image"},
                     {"/huge.png", std::string(10 * 1024 * 1024 + 1, 'x')}});
  Result first = loadAndWait(server.url("/icon.png"));
  ASSERT_TRUE(first.image) << first.error;
  EXPECT_EQ(first.image->pixelWidth(), 3);
  EXPECT_EQ(first.image->pixelHeight(), 2);
  EXPECT_EQ(server.requests(), 1);
  std::string cached = ImageLoader::cachePathFor(server.url("/icon.png"));
  // A find at position 0 that returns 0 means the cache path begins with the caches directory.
  EXPECT_EQ(cached.rfind(AppHome::cachesPath(), 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(cached));

  Result again = loadAndWait(server.url("/icon.png"));
  ASSERT_TRUE(again.image);
  // The second load is answered from the cache, so the server still counts one request.
  EXPECT_EQ(server.requests(), 1);

  struct Case {
    std::string url, error;
  } failures[] = {
      {server.url("/missing.png"), "HTTP status 404"},
      {server.url("/junk.png"), "bytes are no image"},
      {server.url("/huge.png"), "the answer is larger than 10485760 bytes"},
      {"http://127.0.0.1/icon.png", "not an https address"},
      {"file:///etc/passwd", "not an https address"},
  };
  for (auto& c : failures) {
    Result r = loadAndWait(c.url);
    EXPECT_FALSE(r.image) << c.url;
    EXPECT_EQ(r.error, c.error) << c.url;
    // No failure leaves a cache file behind.
    EXPECT_FALSE(std::filesystem::exists(ImageLoader::cachePathFor(c.url))) << c.url;
  }
}

TEST(ImageLoader, ImageViewShowsThePlaceholderUntilTheImageArrives) {
  HomeFixture f;
  TinyServer server({{"/a.png", pngOf(4, 4)}});
  auto placeholder = Image::fromPixels(1, 1, std::vector<uint8_t>(4, 0));
  auto view = std::make_shared<ImageView>(Rect(0, 0, 10, 10));
  bool done = false;
  view->setImageFromURL(server.url("/a.png"), placeholder,
                        [&](std::shared_ptr<Image>, const std::string&) { done = true; });
  // The placeholder is shown at once, before any download finishes.
  EXPECT_EQ(view->image(), placeholder);
  while (!done) {
    RunLoop::main().waitForBackground();
    RunLoop::main().runOnce();
  }
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->pixelWidth(), 4);

  // A newer image set meanwhile wins over a load still running.
  done = false;
  view->setImageFromURL(server.url("/missing.png"), nullptr, [&](std::shared_ptr<Image>, const std::string&) { done = true; });
  // The image set here, while the load of the missing path is still running, stays in place. The
  // failed load still calls its completion.
  view->setImage(placeholder);
  while (!done) {
    RunLoop::main().waitForBackground();
    RunLoop::main().runOnce();
  }
  EXPECT_EQ(view->image(), placeholder);
}
