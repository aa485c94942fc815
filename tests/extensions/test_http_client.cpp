// The HTTP client against a server the test starts on 127.0.0.1: the four methods, header lines,
// redirects, failures with their own error texts, time-outs, and delivery of one response per
// frame on the main thread with the request and its target kept alive until then.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestView.h"
#include "HangLimit.h"
#include "LogCapture.h"
#include "RefusedThreads.h"
#include "TestHttpServer.h"
#include "TestTlsServer.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "host/foundation/ManualClock.h"
#include "host/foundation/ScopedClock.h"

using namespace canvas;
using namespace canvas::extension;
using testsupport::CannedResponse;
using testsupport::RecordedRequest;
using testsupport::TestHttpServer;

namespace {

// A copy of one response taken inside the callback, so it can be checked after the client has let
// the response go.
struct Delivery {
  std::string url;
  bool succeed = false;
  int code = 0;
  std::string body;
  std::string header;
  std::string error;
  // The value of g_frame at delivery time, used to show that no two responses arrive in one frame.
  int frame = 0;
  std::thread::id thread;
  CCHttpClient* client = nullptr;
};

// Raised by the fixture before each main loop, so a callback records which frame delivered it.
int g_frame = 0;

// Records every response it receives; keeps the response when asked to.
class Recorder : public CCObject {
 public:
  void onResponse(CCHttpClient* client, CCHttpResponse* response) {
    Delivery d;
    d.url = response->getHttpRequest()->getUrl();
    d.succeed = response->isSucceed();
    d.code = response->getResponseCode();
    d.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    d.header.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
    d.error = response->getErrorBuffer();
    d.frame = g_frame;
    d.thread = std::this_thread::get_id();
    d.client = client;
    deliveries.push_back(d);
    // Only when asked does the recorder take its own reference; otherwise the response may be gone
    // after the callback returns.
    if (keep) {
      response->retain();
      kept.push_back(response);
    }
  }
  std::vector<Delivery> deliveries;
  std::vector<CCHttpResponse*> kept;
  bool keep = false;
};

// The server's answers: /missing is a 404 with a body, /redirect sends a 302 to /final, /hang
// never answers, and any other path echoes method, path and body separated by spaces, so an empty
// body leaves a trailing space.
CannedResponse answer(const RecordedRequest& request) {
  CannedResponse out;
  // Every answer carries this line, so the header checks can find it in any response.
  out.headerLines = {"X-Served-By: test"};
  if (request.path == "/missing") {
    out.status = 404;
    out.reason = "Not Found";
    out.body = "missing";
  } else if (request.path == "/redirect") {
    out.status = 302;
    out.reason = "Found";
    out.headerLines.push_back("Location: /final");
  } else if (request.path == "/hang") {
    out.hang = true;
  } else {
    out.body = request.method + " " + request.path + " " + request.body;
  }
  return out;
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() : server(answer), recorder(new Recorder()) {
    // The frame count is reset per test, but the director is shared across the process, so its
    // view and an empty scene are set up only once.
    g_frame = 0;
    CCDirector* director = CCDirector::sharedDirector();
    if (!director->getOpenGLView()) {
      director->setOpenGLView(new testsupport::EngineTestView(nullptr, 320, 480));
      director->runWithScene(CCScene::create());
    }
  }
  // Drops the fixture's reference; a request or kept response still holding the recorder keeps it
  // alive.
  ~HttpClientTest() override { recorder->release(); }

  void frame() {
    // The count is raised before mainLoop, so deliveries made during this frame record the new
    // number.
    ++g_frame;
    clock.advance(1.0 / 60);
    CCDirector::sharedDirector()->mainLoop();
  }

  // Ticks frames until count responses have arrived (the worker talks to a real socket); false
  // at the hang limit.
  bool frameUntilDelivered(size_t count) {
    // Wall time, not the manual clock, bounds the wait, because the worker is waiting on a real
    // socket.
    auto limit = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (recorder->deliveries.size() < count) {
      if (std::chrono::steady_clock::now() > limit) return false;
      frame();
      // Yielding gives the worker thread a chance to run between frames.
      std::this_thread::yield();
    }
    return true;
  }

  CCHttpRequest* request(int type, const std::string& url, const std::string& body = "") {
    CCHttpRequest* r = new CCHttpRequest();
    r->setRequestType(type);
    r->setUrl(url.c_str());
    // An empty body is never set, so a POST with no body sends no request data.
    if (!body.empty()) r->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    r->setResponseCallback(recorder, httpresponse_selector(Recorder::onResponse));
    // The request is autoreleased, so it lives past the frame's pool drain only if the client
    // holds it.
    r->autorelease();
    return r;
  }

  void send(int type, const std::string& url, const std::string& body = "") {
    CCHttpClient::sharedClient()->send(request(type, url, body));
  }

  host::ManualClock clock;
  host::ScopedClock scopedClock{clock};
  TestHttpServer server;
  Recorder* recorder;
};

TEST_F(HttpClientTest, EachMethodReachesTheServerWithItsBody) {
  ASSERT_TRUE(server.started());
  struct Case {
    int type;
    const char* path;
    const char* body;
    const char* method;
  } cases[] = {
      {CCHttpRequest::kHttpGet, "/paws?x=1", "", "GET"},
      {CCHttpRequest::kHttpPost, "/visit", "dog=rex&age=3", "POST"},
      {CCHttpRequest::kHttpPost, "/empty", "", "POST"},
      {CCHttpRequest::kHttpPut, "/visit/7", "{\"tail\":\"wag\"}", "PUT"},
      {CCHttpRequest::kHttpDelete, "/visit/7", "", "DELETE"},
  };
  for (const Case& c : cases) send(c.type, server.url(c.path), c.body);
  // The checks below index by position, so they rely on requests reaching the server and responses
  // arriving in sending order.
  ASSERT_TRUE(frameUntilDelivered(std::size(cases)));

  std::vector<RecordedRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.method + std::string(" ") + c.path);
    EXPECT_EQ(seen[i].method, c.method);
    EXPECT_EQ(seen[i].path, c.path);
    EXPECT_EQ(seen[i].body, c.body);
    const Delivery& d = recorder->deliveries[i];
    EXPECT_EQ(d.url, server.url(c.path));
    EXPECT_TRUE(d.succeed);
    EXPECT_EQ(d.code, 200);
    EXPECT_EQ(d.body, std::string(c.method) + " " + c.path + " " + c.body);
    // rfind at position 0 tests that the header block starts with the status line.
    EXPECT_EQ(d.header.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << d.header;
    EXPECT_NE(d.header.find("X-Served-By: test\r\n"), std::string::npos);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.client, CCHttpClient::sharedClient());
  }
}

TEST_F(HttpClientTest, HeaderLinesAreSentAsStoredInOrder) {
  CCHttpRequest* r = request(CCHttpRequest::kHttpGet, server.url("/headers"));
  // The same name given twice with another header between tests that lines are neither merged nor
  // reordered.
  r->setHeaders({"X-Paw: left", "Accept: text/plain", "X-Paw: right"});
  CCHttpClient::sharedClient()->send(r);
  ASSERT_TRUE(frameUntilDelivered(1));

  std::vector<RecordedRequest> seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  std::vector<std::string> ours;
  // Only the lines set here are compared, since the client may add headers of its own.
  for (const std::string& line : seen[0].headerLines) {
    if (line.rfind("X-Paw:", 0) == 0 || line.rfind("Accept:", 0) == 0) ours.push_back(line);
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"X-Paw: left", "Accept: text/plain", "X-Paw: right"}));
  EXPECT_TRUE(recorder->deliveries[0].succeed);
}

TEST_F(HttpClientTest, FailuresCarryTheirOwnStatusAndErrorText) {
  // A port nobody listens on, so the connection is refused.
  const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/";
  struct Case {
    int type;
    std::string url;
    bool succeed;
    int code;
    std::string body;
    std::string error;  // expected text, or "*" for any non-empty text
  } cases[] = {
      // A refused connection first: its text must not leak into the answers after it.
      {CCHttpRequest::kHttpGet, refused, false, -1, "", "*"},
      {CCHttpRequest::kHttpGet, server.url("/missing"), false, 404, "missing", "HTTP status 404"},
      {CCHttpRequest::kHttpGet, server.url("/redirect"), true, 200, "GET /final ", ""},
      {CCHttpRequest::kHttpDelete, server.url("/redirect"), true, 200, "DELETE /final ", ""},
      {CCHttpRequest::kHttpPost, server.url("/redirect"), false, 302, "", "HTTP status 302"},
      {CCHttpRequest::kHttpUnknown, server.url("/never"), false, -1, "", "no request method set"},
      {17, server.url("/never"), false, -1, "", "no request method set"},
      // TLS spoken to a plain HTTP server fails the handshake.
      {CCHttpRequest::kHttpGet, "https://127.0.0.1:" + std::to_string(server.port()) + "/tls", false, -1, "",
       "*"},
  };
  // Only POST gets a body, which is how a redirected POST is told apart from a redirected GET.
  for (const Case& c : cases) send(c.type, c.url, c.type == CCHttpRequest::kHttpPost ? "x=1" : "");
  ASSERT_TRUE(frameUntilDelivered(std::size(cases)));

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Delivery& d = recorder->deliveries[i];
    SCOPED_TRACE(std::to_string(c.type) + " " + c.url);
    EXPECT_EQ(d.succeed, c.succeed);
    EXPECT_EQ(d.code, c.code);
    EXPECT_EQ(d.body, c.body);
    if (c.error == "*") {
      EXPECT_NE(d.error, "");
    } else {
      EXPECT_EQ(d.error, c.error);
    }
  }
  // Requests with no valid method must fail before any connection, so /never never reaches the
  // server.
  for (const RecordedRequest& seen : server.requests()) EXPECT_NE(seen.path, "/never");
}

TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
  testsupport::TestTlsServer tls;
  ASSERT_TRUE(tls.started());
  send(CCHttpRequest::kHttpGet, tls.url("/secret"));
  ASSERT_TRUE(frameUntilDelivered(1));
  const Delivery& d = recorder->deliveries[0];
  EXPECT_FALSE(d.succeed);
  EXPECT_EQ(d.code, -1);
  EXPECT_EQ(d.body, "");
  EXPECT_NE(d.error.find("certificate"), std::string::npos) << d.error;
  // Zero completed handshakes shows the certificate was refused during the handshake, not after
  // it.
  EXPECT_EQ(tls.handshakesCompleted(), 0);
}

TEST_F(HttpClientTest, ASilentServerTimesOut) {
  CCHttpClient* client = CCHttpClient::sharedClient();
  EXPECT_EQ(client->getTimeoutForConnect(), 30);
  EXPECT_EQ(client->getTimeoutForRead(), 60);
  // A one-second read limit makes the hanging path fail quickly.
  client->setTimeoutForRead(1);
  send(CCHttpRequest::kHttpGet, server.url("/hang"));
  bool delivered = frameUntilDelivered(1);
  // The default is restored before the assert, so a failed wait does not leave a one-second limit
  // for later tests.
  client->setTimeoutForRead(60);
  ASSERT_TRUE(delivered);
  const Delivery& d = recorder->deliveries[0];
  EXPECT_FALSE(d.succeed);
  EXPECT_EQ(d.code, -1);
  // The fragment matches either capitalisation of "timed out".
  EXPECT_NE(d.error.find("imed out"), std::string::npos) << d.error;
}

TEST_F(HttpClientTest, OneResponsePerFrameOnTheMainThreadInSendingOrder) {
  CCHttpClient* client = CCHttpClient::sharedClient();
  uint64_t before = client->getPendingCount();
  // A null request is ignored and does not count as pending.
  client->send(nullptr);
  EXPECT_EQ(client->getPendingCount(), before);

  for (const char* path : {"/one", "/two", "/three"}) send(CCHttpRequest::kHttpGet, server.url(path));
  EXPECT_EQ(client->getPendingCount(), before + 3);
  EXPECT_TRUE(recorder->deliveries.empty()) << "nothing is delivered inside send";
  // Let all three finish before the first frame, so they wait in the queue together.
  ASSERT_TRUE(server.waitForAnswered(3));
  ASSERT_TRUE(frameUntilDelivered(3));

  ASSERT_EQ(recorder->deliveries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(recorder->deliveries[i].thread, std::this_thread::get_id());
    // Never two in one frame. The server having answered does not mean the worker has queued the
    // result yet, so a later response may miss the very next frame.
    if (i > 0) {
      EXPECT_GT(recorder->deliveries[i].frame, recorder->deliveries[i - 1].frame);
    }
  }
  EXPECT_EQ(recorder->deliveries[0].url, server.url("/one"));
  EXPECT_EQ(recorder->deliveries[2].url, server.url("/three"));
  // Pending counts requests until their response is delivered, so it is back to zero.
  EXPECT_EQ(client->getPendingCount(), 0u);
}

// With no room for the worker's thread, a request is answered with an error from the next frame,
// one a frame, instead of transferred (on the main thread a transfer could hold up the game for a
// minute), and the next send tries to start the worker again. In a process of its own: the worker
// is started once a process.
TEST_F(HttpClientTest, WithoutAWorkerThreadRequestsAreAnsweredWithAnErrorAndTheNextSendTriesAgain) {
  // The threadsafe style runs the body in a freshly started process, where the worker has not been
  // started yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testsupport::LogCapture log;
        {
          testsupport::RefusedThreads refused;
          send(CCHttpRequest::kHttpGet, server.url("/one"));
          send(CCHttpRequest::kHttpPost, server.url("/two"), "body");
        }
        const bool noneInsideSend = recorder->deliveries.empty();
        const auto& d = recorder->deliveries;
        bool ok = noneInsideSend && frameUntilDelivered(2) && d[1].frame > d[0].frame;
        for (size_t i = 0; ok && i < 2; ++i) {
          // Both answers must be failures built on the main thread with the worker's error text,
          // not transfers.
          ok = !d[i].succeed && d[i].code == -1 &&
               d[i].error == "no thread could be started for the transfer" &&
               d[i].thread == std::this_thread::get_id();
        }
        send(CCHttpRequest::kHttpGet, server.url("/three"));
        ok = ok && frameUntilDelivered(3) && d[2].succeed && d[2].body == "GET /three " &&
             server.requests().size() == 1 &&
             log.contains(
                 "Threads: no thread could be started for the HTTP client's worker (Resource "
                 "temporarily unavailable); its requests are answered at once with an error");
        if (!ok) std::fprintf(stderr, "%s\n", log.text().c_str());
        std::exit(ok ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The retain counts below are taken relative to the recorder's count at the start.
TEST_F(HttpClientTest, RequestAndTargetLiveUntilDeliveryAndAKeptResponseStays) {
  unsigned int targetCount = recorder->retainCount();
  CCHttpRequest* r = new CCHttpRequest();
  r->setRequestType(CCHttpRequest::kHttpGet);
  r->setUrl(server.url("/kept").c_str());
  r->setResponseCallback(recorder, httpresponse_selector(Recorder::onResponse));
  // Setting the callback holds one extra reference on the target.
  EXPECT_EQ(recorder->retainCount(), targetCount + 1);
  CCHttpClient::sharedClient()->send(r);
  // After send the caller's reference can go; the request stays alive until it is delivered.
  r->release();  // the client holds it from here on
  recorder->keep = true;
  ASSERT_TRUE(frameUntilDelivered(1));
  // One more frame lets any reference the client drops at the end of a frame go before the counts
  // are read.
  frame();

  ASSERT_EQ(recorder->kept.size(), 1u);
  CCHttpResponse* kept = recorder->kept[0];
  // A count of 1 is the recorder's own retain alone.
  EXPECT_EQ(kept->retainCount(), 1u) << "the client released its reference after the callback";
  EXPECT_STREQ(kept->getHttpRequest()->getUrl(), server.url("/kept").c_str());
  // Through the kept response the request and, with it, the recorder stay alive.
  EXPECT_EQ(recorder->retainCount(), targetCount + 1) << "the kept response keeps the request and its target";
  kept->release();
  EXPECT_EQ(recorder->retainCount(), targetCount);
}

TEST_F(HttpClientTest, ANewDirectorStillGetsTheResponses) {
  // The client is created before the director is replaced, so it must keep working with the new
  // director.
  CCHttpClient::sharedClient();
  CCDirector* director = CCDirector::sharedDirector();
  while (director->getSceneStackCount() > 0) director->popScene();
  // With no scenes left the main loop ends the director, and the next sharedDirector call gives a
  // new one that needs its own view and scene.
  director->mainLoop();  // the director purges itself
  director = CCDirector::sharedDirector();
  director->setOpenGLView(new testsupport::EngineTestView(nullptr, 320, 480));
  director->runWithScene(CCScene::create());

  send(CCHttpRequest::kHttpGet, server.url("/again"));
  ASSERT_TRUE(frameUntilDelivered(1));
  EXPECT_TRUE(recorder->deliveries[0].succeed);
}

}  // namespace
