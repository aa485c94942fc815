// The parental-gate overlay: a pass reaches the delegate once per show with the request id and
// never without a show or after the gate closed unpassed; attaching, delegates that are layers or
// not, and a host that is destroyed while the overlay is on it.
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "PromoFixture.h"
#include "promo/QFParentalGate.h"

using namespace canvas;
using promotest::KitTest;

namespace {

// A scene layer that asks for the gate, as the game's scenes do.
class RequesterLayer : public CCLayer, public QFParentalGateDelegate {
 public:
  static RequesterLayer* create() {
    auto* layer = new RequesterLayer();
    layer->init();
    layer->autorelease();
    return layer;
  }
  void parentalGatePassed(int requestId) override { passed.push_back(requestId); }
  std::vector<int> passed;
};

// A requester that is no layer.
struct PlainRequester : QFParentalGateDelegate {
  void parentalGatePassed(int requestId) override { passed.push_back(requestId); }
  std::vector<int> passed;
};

struct ParentalGateTest : KitTest {
  ParentalGateTest() {
    gate = QFParentalGate::sharedInstance();
    gate->removeDelegate();
  }
  ~ParentalGateTest() override { gate->removeDelegate(); }
  QFParentalGate* gate = nullptr;
};

}  // namespace

TEST_F(ParentalGateTest, OnePassPerShowReachesTheDelegateWithItsId) {
  RequesterLayer* scene = RequesterLayer::create();
  runScene(scene);
  gate->setDelegate(scene);
  EXPECT_EQ(gate->getParent(), scene);
  gate->setRequestId(42);

  testsupport::LogCapture log;
  gate->show();
  EXPECT_EQ(tuckbox->count("showParentalGate"), 1);
  postGatePassed();
  postGatePassed();
  EXPECT_EQ(scene->passed, std::vector<int>{42});
  EXPECT_TRUE(log.contains("GOT VALID SWIPE"));

  // The next show with another id: again exactly one call.
  gate->setRequestId(7);
  gate->show();
  postGatePassed();
  postGatePassed();
  EXPECT_EQ(scene->passed, (std::vector<int>{42, 7}));
}

TEST_F(ParentalGateTest, NoPassWithoutAShow) {
  RequesterLayer* scene = RequesterLayer::create();
  runScene(scene);
  gate->setDelegate(scene);
  gate->setRequestId(3);
  postGatePassed();   // the framework's own gate (the bundle page's) passing
  gate->gatePassed(); // even straight from the bridge side
  EXPECT_TRUE(scene->passed.empty());

  // A requester that leaves takes its waiting request with it.
  gate->show();
  gate->removeDelegate();
  gate->setDelegate(scene);
  postGatePassed();
  EXPECT_TRUE(scene->passed.empty());

  // A gate closed without a pass ends its show: no later pass serves the old request, whether
  // the bridge reports the closing or the callback hears it directly.
  gate->show();
  testsupport::LogCapture log;
  testsupport::StandInTuckboxManager::cancelGate();
  EXPECT_TRUE(log.contains("Prompt Cancelled"));
  postGatePassed();
  EXPECT_TRUE(scene->passed.empty());
  gate->show();
  gate->promptCancelled();
  postGatePassed();
  EXPECT_TRUE(scene->passed.empty());

  // The next show is served.
  gate->show();
  postGatePassed();
  EXPECT_EQ(scene->passed, std::vector<int>{3});
}

TEST_F(ParentalGateTest, ARequesterThatIsNoLayerUsesAttachAndDelegateOnly) {
  PlainRequester requester;
  gate->setDelegate(&requester);  // ignored: not a layer
  EXPECT_EQ(gate->getDelegate(), nullptr);
  EXPECT_FALSE(gate->isAttached());

  CCLayer* host = CCLayer::create();
  runScene(host);
  gate->attachToLayer(host);
  gate->setDelegateOnly(&requester);
  gate->setRequestId(11);
  gate->show();
  postGatePassed();
  EXPECT_EQ(requester.passed, std::vector<int>{11});
}

TEST_F(ParentalGateTest, AttachingMovesTheOverlayAndCentresItOnTheWindow) {
  CCScene* scene = runScene();
  CCLayer* first = CCLayer::create();
  CCLayer* second = CCLayer::create();
  scene->addChild(first);
  scene->addChild(second);
  second->setPosition(CCPoint(50, 30));

  gate->attachToLayer(first);
  EXPECT_EQ(gate->getParent(), first);
  EXPECT_EQ(gate->getZOrder(), 10000);
  gate->attachToLayer(second);
  EXPECT_EQ(gate->getParent(), second);
  EXPECT_EQ(first->getChildrenCount(), 0u);
  const CCExtent& window = director()->getWinSize();
  CCPoint centre = second->convertToWorldSpace(gate->getPosition());
  EXPECT_FLOAT_EQ(centre.x, window.width / 2);
  EXPECT_FLOAT_EQ(centre.y, window.height / 2);

  // setDelegate(null) detaches and clears; on a detached overlay it does nothing.
  RequesterLayer* requester = RequesterLayer::create();
  scene->addChild(requester);
  gate->setDelegate(requester);
  gate->setDelegate(nullptr);
  EXPECT_FALSE(gate->isAttached());
  EXPECT_EQ(gate->getDelegate(), nullptr);
  gate->setDelegateOnly(requester);
  gate->setDelegate(nullptr);
  EXPECT_EQ(gate->getDelegate(), requester);
  gate->removeDelegate();
  EXPECT_EQ(gate->getDelegate(), nullptr);
}

TEST_F(ParentalGateTest, AHostDestroyedUnderTheOverlayIsNeverTouchedAgain) {
  CCScene* scene = runScene();
  {
    RequesterLayer* doomed = RequesterLayer::create();
    scene->addChild(doomed);
    gate->setDelegate(doomed);
    ASSERT_EQ(gate->getParent(), doomed);
    // The scene forgets its layer without removing the delegate: the layer goes away with the
    // overlay still on it.
    gate->setDelegateOnly(nullptr);
    scene->removeChild(doomed, true);
    frame();
  }
  EXPECT_FALSE(gate->isAttached());
  CCLayer* next = CCLayer::create();
  scene->addChild(next);
  gate->attachToLayer(next);  // AddressSanitizer reports any use of the old host
  EXPECT_EQ(gate->getParent(), next);
  gate->removeDelegate();
  gate->setDelegate(nullptr);
  EXPECT_FALSE(gate->isAttached());
}

TEST_F(ParentalGateTest, TheOverlayShowsNothingAndTakesNoTouches) {
  EXPECT_FALSE(gate->isTouchEnabled());
  ASSERT_NE(gate->getSwipeSprite(), nullptr);
  EXPECT_FALSE(gate->getSwipeSprite()->isVisible());
  EXPECT_EQ(gate->getSwipeSprite()->getTag(), 866768);
  CCPoint place = gate->getSwipeSprite()->getPosition();
  EXPECT_FLOAT_EQ(place.x, director()->getVisibleSize().width * 0.5f);
}
