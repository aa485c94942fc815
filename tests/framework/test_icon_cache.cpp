// The downloaded app-icon cache: one download per missing icon and run, PNG files in
// Documents/icons served from disk for good, "MissingAppIconWasDownloaded" once per saved
// download, silent failures, refused names, and the real transfer's refusal of an unverified peer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <openssl/crypto.h>

#include "HangLimit.h"
#include "LogCapture.h"
#include "TestTlsServer.h"
#include "WidgetFixture.h"
#include "framework/FrameworkNotifications.h"

namespace {

// Each test gets a local HTTP server that answers every request with the current body, and SetUp
// routes icon downloads to it.
class IconCache : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Without a started server, every download would fail and the tests would be checking
    // transport errors instead of the cache.
    ASSERT_TRUE(server.started());
    routeTo(server);
  }

  // Asks the manager for the icon. It answers null when no readable file exists, and for an absent
  // file that call also starts the download.
  std::shared_ptr<host::Image> icon(const std::string& name) {
    return TuckboxManager::shared()->downloadedAppIcon(name);
  }
  // The path where a download for the given name is expected to be written.
  static std::string cached(const std::string& name) { return TuckboxManager::appIconFolder() + "/" + name; }
  static bool isPng(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

  // Declared before server, so it is initialised first. The handler reads it through this at
  // request time, so a test can replace it before asking, as the encoding test does.
  std::string body = solidPng(8, 6, {10, 120, 240, 255});
  testsupport::TestHttpServer server{[this](const testsupport::RecordedRequest&) {
    testsupport::CannedResponse answer;
    answer.body = body;
    return answer;
  }};
};

}  // namespace

TEST_F(IconCache, OneDownloadPerIconThenServedFromDisk) {
  PostCounter downloaded(MissingAppIconWasDownloadedNotification());
  EXPECT_FALSE(icon("icon_x.png"));
  // A second ask before the download completes must not start another request.
  EXPECT_FALSE(icon("icon_x.png"));
  // Waiting on the background finishes the transfer and the file write, but the announcement is
  // queued for the main run loop.
  host::RunLoop::main().waitForBackground();
  EXPECT_EQ(downloaded.count, 0) << "announced on the main run loop";
  // One main-loop pass delivers the announcement, so the count goes from 0 to 1.
  host::RunLoop::main().runOnce();
  EXPECT_EQ(downloaded.count, 1);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].path, "/tuckbox/icon_x.png");
  EXPECT_TRUE(isPng(testsupport::TempDir::read(cached("icon_x.png"))));

  auto fromDisk = icon("icon_x.png");
  ASSERT_TRUE(fromDisk);
  EXPECT_EQ(fromDisk->pixelWidth(), 8);
  EXPECT_EQ(fromDisk->pixelHeight(), 6);
  // A new run (empty request list) still serves the file and downloads nothing.
  TuckboxManager::shared()->appIconDownloadRequests.clear();
  EXPECT_TRUE(icon("icon_x.png"));
  deliver();
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(downloaded.count, 1);
}

TEST_F(IconCache, AnyNameGetsPngBytesAndNamesAreEncodedInTheLink) {
  body = solidPng(4, 4, {250, 10, 10, 255});
  // Whatever the extension, the saved file holds PNG bytes, and the space in the name is
  // percent-encoded in the request path.
  EXPECT_FALSE(icon("icon y.jpg"));
  deliver();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/tuckbox/icon%20y.jpg");
  EXPECT_TRUE(isPng(testsupport::TempDir::read(cached("icon y.jpg"))));
  // Encoding example: '+' becomes %2B and '?' becomes %3F, so "a+b?c.png" cannot be read as a
  // query string.
  EXPECT_EQ(TuckboxManager::appIconDownloadLink("a+b?c.png"),
            std::string("https://") + MakerConstants::kIconStorageHost + "/tuckbox/a%2Bb%3Fc.png");
}

TEST_F(IconCache, AFileThatIsNoImageAnswersNoneAndStays) {
  // A file already present but not decodable answers null, and no download is started to replace
  // it.
  dir.write("home/Documents/icons/icon_broken.png", "not an image");
  EXPECT_FALSE(icon("icon_broken.png"));
  deliver();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(testsupport::TempDir::read(cached("icon_broken.png")), "not an image");
}

TEST_F(IconCache, FailedDownloadsAreSilentAndNotRetriedInTheRun) {
  struct Case {
    const char* name;
    int status;
    std::string bytes;
  } cases[] = {{"icon_missing.png", 404, "gone"}, {"icon_text.png", 200, "hello, not a picture"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A server is created per case inside the loop, so its request list counts only this case's
    // traffic.
    testsupport::TestHttpServer failing([&c](const testsupport::RecordedRequest&) {
      testsupport::CannedResponse answer;
      answer.status = c.status;
      answer.body = c.bytes;
      return answer;
    });
    routeTo(failing);
    PostCounter downloaded(MissingAppIconWasDownloadedNotification());
    EXPECT_FALSE(icon(c.name));
    deliver();
    // Asking again in the same run must not retry, so the failing server still sees exactly one
    // request.
    EXPECT_FALSE(icon(c.name));
    deliver();
    EXPECT_EQ(failing.requests().size(), 1u);
    EXPECT_EQ(downloaded.count, 0);
    // A failed body is never written to the icons folder.
    EXPECT_FALSE(std::filesystem::exists(cached(c.name)));
  }
}

TEST_F(IconCache, UnsafeNamesAreRefusedWithoutARequest) {
  // Names refused before any request: empty, parent references, either path separator, and control
  // characters.
  for (const char* name : {"", "../icon.png", "..", "a/b.png", "a\\b.png", "icon\n.png", "icon\x7f.png"}) {
    SCOPED_TRACE(name);
    testsupport::LogCapture log;
    EXPECT_FALSE(icon(name));
    EXPECT_TRUE(log.contains("not an app icon file name"));
  }
  deliver();
  EXPECT_TRUE(server.requests().empty());
  // Refused names leave no entry in the per-run request record, so nothing is queued for later.
  EXPECT_TRUE(TuckboxManager::shared()->appIconDownloadRequests.empty());
  // "../icon.png" must not have produced a file one level above the icons folder.
  EXPECT_FALSE(std::filesystem::exists(dir.file("home/Documents/icon.png")));
}

TEST_F(IconCache, TheRealTransferRefusesAnUnverifiedPeer) {
  testsupport::TestTlsServer tls;
  ASSERT_TRUE(tls.started());
  std::string site = std::string("https://") + MakerConstants::kIconStorageHost;
  // Swaps in a transfer that keeps the request path but points it at the local TLS server, then
  // runs the real curl transfer. The hang limit bounds a stuck handshake.
  host::setFetchTransfer([&](const host::FetchRequest& request) {
    host::FetchRequest local = request;
    local.url = tls.url(request.url.substr(site.size()));
    local.timeoutSeconds = testsupport::kHangLimit.count();
    return host::curlTransfer(local);
  });
  PostCounter downloaded(MissingAppIconWasDownloadedNotification());
  EXPECT_FALSE(icon("icon_tls.png"));
  deliver();
  EXPECT_EQ(downloaded.count, 0);
  // No handshake completed: the transfer rejected the local server's certificate. So no body was
  // read, nothing was cached and nothing was announced.
  EXPECT_EQ(tls.handshakesCompleted(), 0);
  EXPECT_FALSE(std::filesystem::exists(cached("icon_tls.png")));
  // The TLS library's state of the background thread goes with the thread's last task: the
  // library's own clean-up at exit runs before the run loop's thread is joined.
  host::RunLoop::main().postBackground([] { OPENSSL_thread_stop(); });
  // Waiting here makes sure the thread clean-up has run on the background thread before the test
  // returns.
  host::RunLoop::main().waitForBackground();
}
