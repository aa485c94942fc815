// The image download stand-in: only https URLs are fetched; results are decoded, cached and
// delivered on the main run loop.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "LogCapture.h"
#include "host/host.h"

namespace {

std::string pngBytes() {
  std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
  std::string png;
  host::ImageCodec::encodePng(pixels, 2, 1, 4, png);
  return png;
}

struct Outcome {
  std::shared_ptr<const host::DecodedImage> image;
  std::optional<std::string> error;
  bool delivered = false;
};

Outcome load(const std::string& url) {
  Outcome out;
  host::ImageDownloader::shared().loadImage(url, [&out](auto image, const auto& error) {
    out.image = image;
    out.error = error;
    out.delivered = true;
  });
  // Background work finishes first, so the check below sees only the hop onto the main run loop
  // and not download timing.
  host::RunLoop::main().waitForBackground();
  EXPECT_FALSE(out.delivered) << "delivery waits for the main run loop";
  host::RunLoop::main().runOnce();
  return out;
}

}  // namespace

TEST(ImageDownloader, OnlyHttpsUrlsAreFetched) {
  std::atomic<int> transfers{0};
  // The stub counts its calls, so a refused URL that still reached the transfer would leave a
  // nonzero count at the end.
  host::ImageDownloader::shared().setTransfer([&](const std::string&, std::string& body, std::string&) {
    ++transfers;
    body = pngBytes();
    return true;
  });
  // Empty, schemeless, plain http, other schemes, https with no host, and scheme-relative URLs;
  // each must be delivered with an error and no image.
  const char* refused[] = {"", "not a url", "http://127.0.0.1/icon.png", "ftp://example.org/icon.png",
                           "file:///etc/passwd", "https://", "//example.org/icon.png"};
  for (const char* url : refused) {
    Outcome out = load(url);
    EXPECT_TRUE(out.delivered) << url;
    EXPECT_TRUE(out.error) << url;
    EXPECT_EQ(out.image, nullptr) << url;
  }
  EXPECT_EQ(transfers.load(), 0);
  EXPECT_TRUE(host::ImageDownloader::isAllowedUrl("https://example.org/a/icon.png?x=1"));
  // The downloader is shared() and outlives the test, so its stub is removed before other tests
  // run.
  host::ImageDownloader::shared().setTransfer(nullptr);
}

TEST(ImageDownloader, DecodesCachesAndReportsFailures) {
  std::atomic<int> transfers{0};
  std::string served = pngBytes();
  // The cache is cleared so that an image cached by an earlier test for the same URL cannot
  // satisfy the first load without a transfer.
  host::ImageDownloader::shared().clearCache();
  host::ImageDownloader::shared().setTransfer([&](const std::string& url, std::string& body, std::string& error) {
    ++transfers;
    if (url.find("missing") != std::string::npos) {
      error = "HTTP status 404";
      return false;
    }
    body = served;
    return true;
  });
  Outcome first = load("https://example.org/icon.png");
  ASSERT_TRUE(first.image);
  EXPECT_FALSE(first.error);
  EXPECT_EQ(first.image->width, 2);
  Outcome again = load("https://example.org/icon.png");
  // The second load gets the very same decoded object, not a fresh decode of the bytes.
  EXPECT_EQ(again.image, first.image);
  EXPECT_EQ(transfers.load(), 1) << "the second load comes from the cache";

  testsupport::LogCapture log;
  Outcome missing = load("https://example.org/missing.png");
  EXPECT_EQ(missing.image, nullptr);
  EXPECT_EQ(missing.error, std::optional<std::string>("HTTP status 404"));
  EXPECT_TRUE(log.contains("404"));
  // The stub captures served by reference, so later transfers return this non-image body; the new
  // URL keeps the cached entry out of the way.
  served = "not an image";
  Outcome garbage = load("https://example.org/other.png");
  EXPECT_EQ(garbage.image, nullptr);
  EXPECT_TRUE(garbage.error);
  host::ImageDownloader::shared().setTransfer(nullptr);
  host::ImageDownloader::shared().clearCache();
}

TEST(ImageDownloader, TheCacheKeepsTheLatestImagesOnly) {
  std::atomic<int> transfers{0};
  host::ImageDownloader::shared().clearCache();
  host::ImageDownloader::shared().setTransfer([&](const std::string&, std::string& body, std::string&) {
    ++transfers;
    body = pngBytes();
    return true;
  });
  // The loop loads kCacheLimit + 1 distinct URLs, one more than the limit: with a limit of 3, URLs
  // 0 to 3 cost 4 transfers, 3 is still cached, and 0 has been dropped, so reloading it costs a
  // fifth.
  const auto url = [](std::size_t i) { return "https://example.org/" + std::to_string(i) + ".png"; };
  for (std::size_t i = 0; i <= host::ImageDownloader::kCacheLimit; ++i) ASSERT_TRUE(load(url(i)).image);
  EXPECT_EQ(transfers.load(), static_cast<int>(host::ImageDownloader::kCacheLimit) + 1);
  ASSERT_TRUE(load(url(host::ImageDownloader::kCacheLimit)).image);  // still cached
  EXPECT_EQ(transfers.load(), static_cast<int>(host::ImageDownloader::kCacheLimit) + 1);
  ASSERT_TRUE(load(url(0)).image);  // the oldest left the cache
  EXPECT_EQ(transfers.load(), static_cast<int>(host::ImageDownloader::kCacheLimit) + 2);
  host::ImageDownloader::shared().setTransfer(nullptr);
  host::ImageDownloader::shared().clearCache();
}

TEST(ImageDownloader, TheRealTransferRefusesPlainHttpBeforeConnecting) {
  // This test sets no transfer stub, so the downloader's own transfer is used against a real
  // listening loopback socket.
  int server = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(server, 4), 0);
  socklen_t length = sizeof address;
  // The port was left as zero, so bind chose one, and getsockname reads it back for the URL.
  getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
  std::string port = std::to_string(ntohs(address.sin_port));

  Outcome out = load("http://127.0.0.1:" + port + "/icon.png");
  EXPECT_EQ(out.image, nullptr);
  EXPECT_TRUE(out.error);
  // Nobody knocked: the refused scheme never reached the server.
  fcntl(server, F_SETFL, O_NONBLOCK);
  // With the socket non-blocking, accept fails when no connection is queued, which shows that no
  // client connected.
  EXPECT_LT(accept(server, nullptr, nullptr), 0);
  close(server);
}
