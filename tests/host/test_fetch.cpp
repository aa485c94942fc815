// The host fetch helper: allowed schemes, verified TLS, the byte cap, POST bodies, the replaced
// transfer, the answer on the main run loop, and the answer without a worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "HangLimit.h"
#include "LogCapture.h"
#include "RefusedThreads.h"
#include "TempDir.h"
#include "TestHttpServer.h"
#include "TestTlsServer.h"
#include "host/foundation/AppHome.h"
#include "host/foundation/RunLoop.h"
#include "host/net/Fetch.h"
#include "host/services/ImageDownloader.h"
#include "host/ui/ImageLoader.h"

using testsupport::CannedResponse;
using testsupport::RecordedRequest;
using testsupport::TestHttpServer;

namespace {

// Handler for the test server. /big answers 4096 bytes for the cap test and /missing answers 404.
// Anything else echoes method, path and body joined by spaces, so a GET with no body ends in a
// space.
CannedResponse echo(const RecordedRequest& r) {
  CannedResponse answer;
  if (r.path == "/big") {
    answer.body.assign(4096, 'x');
  } else if (r.path == "/missing") {
    answer.status = 404;
    answer.reason = "Not Found";
    answer.body = "gone";
  } else {
    answer.body = r.method + " " + r.path + " " + r.body;
  }
  return answer;
}

// Stands in for the transfer: answers 200 at once and counts the transfers made.
host::FetchTransfer countedTransfer(std::atomic<int>& transfers) {
  // The counter is captured by reference, so each test that installs this clears the transfer with
  // setFetchTransfer(nullptr) before its counter goes out of scope.
  return [&transfers](const host::FetchRequest&) {
    ++transfers;
    host::FetchResponse answer;
    answer.ok = true;
    answer.status = 200;
    return answer;
  };
}

// Plain http is allowed because the test servers speak it. The timeout is the hang limit, so a
// stuck server fails the test instead of stalling it.
host::FetchRequest plain(const std::string& url) {
  host::FetchRequest request;
  request.url = url;
  request.allowPlainHttp = true;
  request.timeoutSeconds = testsupport::kHangLimit.count();
  return request;
}

}  // namespace

// The counted transfer shows that each refusal comes before any transfer. https passes, and http
// passes only with allowPlainHttp. Other schemes, a URL without a host, empty text and a non-URL
// are refused with an error.
TEST(Fetch, RefusesUrlsOutsideTheAllowedSchemesWithoutATransfer) {
  std::atomic<int> transfers{0};
  host::setFetchTransfer(countedTransfer(transfers));
  struct Case {
    const char* url;
    bool allowPlainHttp;
    bool fetched;
  } cases[] = {
      {"https://example.invalid/a", false, true},  {"http://example.invalid/a", false, false},
      {"http://example.invalid/a", true, true},    {"file:///etc/passwd", true, false},
      {"ftp://example.invalid/a", true, false},    {"https://", false, false},
      {"", false, false},                          {"not a url", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    host::FetchRequest request;
    request.url = c.url;
    request.allowPlainHttp = c.allowPlainHttp;
    // Taking the count before the call keeps earlier cases' transfers out of this one's.
    int before = transfers;
    host::FetchResponse response = host::fetch(request);
    EXPECT_EQ(response.ok, c.fetched);
    EXPECT_EQ(transfers - before, c.fetched ? 1 : 0);
    if (!c.fetched) {
      EXPECT_FALSE(response.error.empty());
    }
  }
  // The same URL with GET would be fetched, so this refusal comes from the PATCH method alone.
  host::FetchRequest patch = plain("http://example.invalid/");
  patch.method = "PATCH";
  EXPECT_FALSE(host::fetch(patch).ok);
  // Puts back the real transfer for the tests that follow.
  host::setFetchTransfer(nullptr);
}

TEST(Fetch, GetsAndPostsOverPlainHttpWhenAskedAndReportsStatus) {
  TestHttpServer server(echo);
  ASSERT_TRUE(server.started());

  host::FetchResponse got = host::fetch(plain(server.url("/paw?x=1")));
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "GET /paw?x=1 ");
  // headers holds the raw response head, starting with the status line.
  EXPECT_EQ(got.headers.rfind("HTTP/1.1 200", 0), 0u) << got.headers;

  host::FetchRequest post = plain(server.url("/vote"));
  post.method = "POST";
  post.body = "a=1&b=2";
  post.headers = {"Content-Type: application/x-www-form-urlencoded"};
  host::FetchResponse posted = host::fetch(post);
  EXPECT_TRUE(posted.ok) << posted.error;
  EXPECT_EQ(posted.body, "POST /vote a=1&b=2");

  for (const char* method : {"PUT", "DELETE"}) {
    host::FetchRequest other = plain(server.url("/item"));
    other.method = method;
    other.body = other.method == "PUT" ? "new" : "";
    host::FetchResponse answer = host::fetch(other);
    EXPECT_TRUE(answer.ok) << method << ": " << answer.error;
    EXPECT_EQ(answer.body, other.method + " /item " + other.body);
  }

  host::FetchResponse missing = host::fetch(plain(server.url("/missing")));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  // A 404 still fills status, but ok is false and the error names the code.
  EXPECT_EQ(missing.error, "HTTP status 404");

  // The same server refused when plain http is not asked for.
  host::FetchRequest strict = plain(server.url("/paw"));
  strict.allowPlainHttp = false;
  EXPECT_FALSE(host::fetch(strict).ok);
  // Five requests reached the server: GET, POST, PUT, DELETE and /missing. The strict one was
  // refused before connecting.
  EXPECT_EQ(server.requests().size(), 5u);
}

// The /big body is 4096 bytes. A cap of 1000 drops it, leaving an empty body and an error naming
// the cap, while a cap of exactly 4096 lets it through.
TEST(Fetch, AnswersLargerThanTheCapAreDropped) {
  TestHttpServer server(echo);
  host::FetchRequest request = plain(server.url("/big"));
  request.maxBytes = 1000;
  host::FetchResponse response = host::fetch(request);
  EXPECT_FALSE(response.ok);
  EXPECT_TRUE(response.body.empty());
  EXPECT_NE(response.error.find("larger than 1000"), std::string::npos);

  request.maxBytes = 4096;
  EXPECT_TRUE(host::fetch(request).ok);
}

// Without allowPlainHttp the request goes over TLS with certificate checks, and the test server's
// self-signed certificate makes it fail.
TEST(Fetch, ASelfSignedPeerIsRefused) {
  testsupport::TestTlsServer server;
  host::FetchRequest request;
  request.url = server.url("/");
  request.timeoutSeconds = testsupport::kHangLimit.count();
  host::FetchResponse response = host::fetch(request);
  EXPECT_FALSE(response.ok);
  EXPECT_FALSE(response.error.empty());
}

TEST(Fetch, AsyncAnswersOnTheMainRunLoop) {
  TestHttpServer server(echo);
  bool answered = false;
  host::FetchResponse seen;
  host::fetchAsync(plain(server.url("/later")), [&](const host::FetchResponse& r) {
    answered = true;
    seen = r;
  });
  // waitForBackground lets the worker finish the transfer, yet the callback stays queued until the
  // main loop's runOnce delivers it.
  host::RunLoop::main().waitForBackground();
  EXPECT_FALSE(answered);  // only the main run loop delivers it
  host::RunLoop::main().runOnce();
  EXPECT_TRUE(answered);
  EXPECT_EQ(seen.body, "GET /later ");
}

namespace {

// Without a worker thread no transfer is made on the main thread, where it could hold up the game
// for a minute: each caller that fetches in the background answers at once (at the main loop's
// next pass) with the error, and the next fetch tries to start a worker again. Answers whether
// all of that held.
bool backgroundFetchesWithoutAWorker() {
  testsupport::TempDir home;
  host::AppHome::setRoot(home.path().string());
  testsupport::LogCapture log;
  std::atomic<int> transfers{0};
  host::setFetchTransfer(countedTransfer(transfers));
  std::vector<std::string> answers;
  {
    // Thread creation is refused only within this block, so the later fetch can start its worker.
    testsupport::RefusedThreads refused;
    host::FetchRequest request;
    request.url = "https://example.invalid/list";
    host::fetchAsync(request, [&](const host::FetchResponse& r) { answers.push_back("fetch: " + r.error); });
    host::ImageDownloader::shared().loadImage(
        "https://example.invalid/a.png",
        [&](std::shared_ptr<const host::DecodedImage>, const std::optional<std::string>& error) {
          answers.push_back("downloader: " + error.value_or(""));
        });
    host::ImageLoader::load("https://example.invalid/b.png",
                            [&](std::shared_ptr<host::Image>, const std::string& error) {
                              answers.push_back("loader: " + error);
                            });
  }
  // Checked before the loop runs: no caller may be answered inside its own call.
  const bool noneInsideTheCalls = answers.empty();
  host::RunLoop::main().runOnce();
  const std::string error = "no thread could be started for the transfer";
  // The three answers arrive in call order, each with the same error, and no transfer was made.
  bool ok =
      noneInsideTheCalls && transfers == 0 &&
      answers == std::vector<std::string>{"fetch: " + error, "downloader: " + error, "loader: " + error};

  bool fetched = false;
  host::FetchRequest again;
  again.url = "https://example.invalid/again";
  // With threads allowed again, this fetch starts a worker, and exactly one transfer follows.
  host::fetchAsync(again, [&](const host::FetchResponse& r) { fetched = r.ok; });
  host::RunLoop::main().waitForBackground();
  host::RunLoop::main().runOnce();
  ok = ok && fetched && transfers == 1;
  // The helper runs in a child process whose expectations do not reach the parent. On failure the
  // log therefore goes to stderr, and the exit code carries the result.
  if (!ok) std::fprintf(stderr, "%s\n", log.text().c_str());
  host::setFetchTransfer(nullptr);
  host::AppHome::setRoot("");
  return ok;
}

}  // namespace

// In a process of its own: the background worker, once started, serves the rest of the process.
TEST(Fetch, WithoutAWorkerThreadBackgroundFetchesAnswerAtOnceWithAnError) {
  // The threadsafe style runs the test binary afresh for the child, so the worker it starts stays
  // out of this process. Exit code 3 is the child's failure.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(backgroundFetchesWithoutAWorker() ? 0 : 3), ::testing::ExitedWithCode(0), "");
}
