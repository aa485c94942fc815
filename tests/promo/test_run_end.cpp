// The end of a run (endEverything, as the program's exit and every kit test's end call it): the
// next run in the same process starts without the kit's shared objects, its download list or the
// HTTP client's requests of the run before, however the tests are ordered, and nothing of the run
// is left alive (a scene under a pushed one included).
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "HangLimit.h"
#include "PromoFixture.h"
#include "TestHttpServer.h"
#include "promo/QFAppItem.h"
#include "promo/QFPushNotification.h"

using namespace canvas;
using canvas::extension::CCHttpClient;
using canvas::extension::CCHttpRequest;
using canvas::extension::CCHttpResponse;
using testsupport::CannedResponse;
using testsupport::RecordedRequest;
using testsupport::TestHttpServer;

namespace {

// One run of the kit, begun and ended by the fixture as a test's is.
struct OneRun : promotest::KitTest {
  void TestBody() override {}
};

// Holds the server's answer to "/held" until let go (or the hang limit).
class Hold {
 public:
  ~Hold() { letGo(); }  // before the server waits for its handler
  void arrived() {
    std::lock_guard<std::mutex> lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
  }
  bool waitForArrival() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, testsupport::kHangLimit, [this] { return arrived_; });
  }
  void waitForLetGo() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, testsupport::kHangLimit, [this] { return letGo_; });
  }
  void letGo() {
    std::lock_guard<std::mutex> lock(mutex_);
    letGo_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool arrived_ = false;
  bool letGo_ = false;
};

// The paths whose answers reached it.
class Recorder : public CCObject {
 public:
  void onResponse(CCHttpClient*, CCHttpResponse* response) {
    const std::string url = response->getHttpRequest()->getUrl();
    delivered.push_back(url.substr(url.rfind('/')));
  }
  std::vector<std::string> delivered;
};

// Says when it is destroyed.
class WatchedNode : public CCNode {
 public:
  explicit WatchedNode(bool& gone) : gone_(gone) {}
  ~WatchedNode() override { gone_ = true; }

 private:
  bool& gone_;
};

void send(Recorder* recorder, const std::string& url) {
  auto* request = new CCHttpRequest();
  request->setRequestType(CCHttpRequest::kHttpGet);
  request->setUrl(url.c_str());
  request->setResponseCallback(recorder, httpresponse_selector(Recorder::onResponse));
  CCHttpClient::sharedClient()->send(request);
  request->release();
}

}  // namespace

TEST(RunEndTest, TheNextRunStartsWithoutTheKitsObjectsAndRequestsOfTheLastOne) {
  TestHttpServer server([](const RecordedRequest&) { return CannedResponse{}; });
  Hold hold;
  TestHttpServer held([&hold](const RecordedRequest&) {
    hold.arrived();
    hold.waitForLetGo();
    return CannedResponse{};
  });
  ASSERT_TRUE(server.started() && held.started());
  Recorder* recorder = new Recorder();

  {
    OneRun first;
    QFPushNotification::sharedInstance();  // observes "GOT_PUSH_IMAGE" in this run
    // An image download in transfer when the run ends, and a request waiting behind it.
    auto* item = new QFAppItem();
    item->setImageurl(CCString::create(held.url("/held.png")));
    EXPECT_FALSE(item->fetchImage());
    item->release();
    send(recorder, server.url("/queued"));
    ASSERT_TRUE(hold.waitForArrival());
    EXPECT_EQ(QFAppItem::sharedRequestList()->count(), 1u);
    EXPECT_EQ(CCHttpClient::sharedClient()->getPendingCount(), 2u);
  }

  OneRun second;
  EXPECT_EQ(QFAppItem::sharedRequestList()->count(), 0u);
  EXPECT_EQ(CCHttpClient::sharedClient()->getPendingCount(), 0u);
  // The message of this run observes this run's notifications.
  QFPushNotification* message = QFPushNotification::sharedInstance();
  message->setPushImageIsReady(false);
  CCNotificationCenter::sharedNotificationCenter()->postNotification("GOT_PUSH_IMAGE");
  EXPECT_TRUE(message->getPushImageIsReady());

  // The last run's transfer ends now; this run's request comes after it and is answered alone.
  hold.letGo();
  send(recorder, server.url("/now"));
  ASSERT_TRUE(second.frameUntilDownloadsDone());
  EXPECT_EQ(recorder->delivered, std::vector<std::string>{"/now"});
  EXPECT_EQ(QFAppItem::sharedRequestList()->count(), 0u);
  recorder->release();
}

// A scene under the running one (as the treatment is under the ear close-up) is let go with its
// nodes, though it leaves the stack without a clean-up of its own and its nodes still have actions.
TEST(RunEndTest, AScenePushedUnderAnotherIsLetGoWithItsNodes) {
  bool gone = false;
  {
    OneRun run;
    CCScene* under = CCScene::create();
    auto* node = new WatchedNode(gone);
    node->init();
    under->addChild(node);
    node->release();
    node->runAction(CCRepeatForever::create(CCRotateBy::create(1, 90)));
    run.GameTestFixture::runScene(under);
    run.frame();
    CCDirector::sharedDirector()->pushScene(CCScene::create());
    run.frame(2);
    ASSERT_FALSE(gone);
  }
  EXPECT_TRUE(gone);
}
