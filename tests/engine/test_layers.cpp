// Layers: size and anchor, touch registration by mode and priority while running, accelerometer
// and keypad registration, colour layers' corners and colours, a blended draw read back, and the
// draw a clear colour layer leaves out.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "PixelCheck.h"
#include "SceneKitFixture.h"
#include "engine/director/ccTimeValue.h"

using namespace canvas;
using enginetest::calls;
using enginetest::SceneKitTest;

using Calls = std::vector<std::string>;

namespace {

// A layer that records the touch callbacks it gets; targeted began answers claim.
class RecordingLayer : public CCLayer {
 public:
  static RecordingLayer* create(const std::string& name) {
    RecordingLayer* layer = new RecordingLayer(name);
    layer->init();
    layer->autorelease();
    return layer;
  }
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    calls().push_back(name_ + ".began");
    return true;
  }
  void ccTouchEnded(CCTouch*, CCEvent*) override { calls().push_back(name_ + ".ended"); }
  void ccTouchesBegan(CCSet*, CCEvent*) override { calls().push_back(name_ + ".touchesBegan"); }

 private:
  explicit RecordingLayer(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

struct LayerTest : SceneKitTest {
  void SetUp() override { openView(64, 64, false); }
};

}  // namespace

TEST_F(LayerTest, DefaultLayerCoversTheWindowFromItsLowerLeftCorner) {
  CCLayer* layer = CCLayer::create();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getContentSize().width, 64);
  EXPECT_EQ(layer->getContentSize().height, 64);
  EXPECT_EQ(layer->getAnchorPoint().x, 0.5f);
  EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(layer->getTouchMode(), kCCTouchesAllAtOnce);
  CCRectangle box = layer->boundingBox();
  EXPECT_EQ(box.origin.x, 0);
  EXPECT_EQ(box.origin.y, 0);
}

TEST_F(LayerTest, TouchModeChoosesTheHandlerKindAndOnlyOneByOneUsesThePriority) {
  CCScene* scene = CCScene::create();
  RecordingLayer* standard = RecordingLayer::create("standard");
  standard->setTouchPriority(-10);  // ignored in all-at-once mode
  standard->setTouchEnabled(true);
  RecordingLayer* late = RecordingLayer::create("late");
  late->setTouchMode(kCCTouchesOneByOne);
  late->setTouchPriority(5);
  late->setTouchEnabled(true);
  RecordingLayer* early = RecordingLayer::create("early");
  early->setTouchMode(kCCTouchesOneByOne);
  early->setTouchPriority(-5);
  early->setTouchEnabled(true);
  scene->addChild(standard);
  scene->addChild(late);
  scene->addChild(early);
  show(scene);

  calls().clear();
  began(0, 10, 10);
  ended(0, 10, 10);
  // The first targeted layer claims and swallows: nobody else hears of the touch.
  EXPECT_EQ(calls(), (Calls{"early.began", "early.ended"}));

  // Moving the early layer behind the other while running takes effect at once.
  early->setTouchPriority(10);
  calls().clear();
  began(1, 10, 10);
  EXPECT_EQ(calls(), (Calls{"late.began"}));

  // Disabling both targeted layers leaves the touch to the standard layer.
  late->setTouchEnabled(false);
  early->setTouchEnabled(false);
  calls().clear();
  began(2, 10, 10);
  EXPECT_EQ(calls(), (Calls{"standard.touchesBegan"}));
}

TEST_F(LayerTest, RegistrationFollowsTheRunningState) {
  RecordingLayer* layer = RecordingLayer::create("layer");
  layer->setTouchMode(kCCTouchesOneByOne);
  layer->setTouchEnabled(true);  // not running: only the flag
  layer->setAccelerometerEnabled(true);
  layer->setKeypadEnabled(true);
  AccelerometerDispatcher* accelerometer = AccelerometerDispatcher::sharedAccelerometerDispather();
  CCKeypadDispatcher* keypad = director()->getKeypadDispatcher();
  unsigned int keypadBefore = keypad->getDelegates()->count();

  calls().clear();
  began(0, 1, 1);
  EXPECT_TRUE(calls().empty());
  EXPECT_NE(accelerometer->getDelegate(), static_cast<CCAccelerometerDelegate*>(layer));

  CCScene* scene = CCScene::create();
  scene->addChild(layer);
  show(scene);
  began(1, 1, 1);
  EXPECT_EQ(calls(), (Calls{"layer.began"}));
  EXPECT_EQ(accelerometer->getDelegate(), static_cast<CCAccelerometerDelegate*>(layer));
  EXPECT_EQ(keypad->getDelegates()->count(), keypadBefore + 1);
  layer->setAccelerometerInterval(0.25);
  EXPECT_EQ(accelerometer->getAccelerometerInterval(), 0.25f);

  layer->removeFromParentAndCleanup(true);  // onExit unregisters everything
  calls().clear();
  began(2, 1, 1);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(accelerometer->getDelegate(), nullptr);
  EXPECT_EQ(keypad->getDelegates()->count(), keypadBefore);
}

TEST_F(LayerTest, DefaultTargetedLayerClaimsAndSwallowsEveryTouch) {
  CCScene* scene = CCScene::create();
  CCLayer* swallower = CCLayer::create();
  swallower->setTouchMode(kCCTouchesOneByOne);
  swallower->setTouchEnabled(true);
  RecordingLayer* behind = RecordingLayer::create("behind");
  behind->setTouchEnabled(true);
  scene->addChild(swallower);
  scene->addChild(behind);
  show(scene);
  calls().clear();
  began(0, 5, 5);
  EXPECT_TRUE(calls().empty());
}

TEST_F(LayerTest, ColourLayerCornersFollowSizeColourAndOpacity) {
  CCLayerColor* layer = CCLayerColor::create(ccColor4B{255, 0, 0, 128}, 30, 20);
  ASSERT_NE(layer, nullptr);
  const ccVertex2F* v = layer->getSquareVertices();
  EXPECT_EQ(v[0].x, 0);
  EXPECT_EQ(v[1].x, 30);
  EXPECT_EQ(v[2].y, 20);
  EXPECT_EQ(v[3].x, 30);
  EXPECT_EQ(v[3].y, 20);
  ccBlendFunc blend = layer->getBlendFunc();
  EXPECT_EQ(blend.src, static_cast<uint32_t>(GL_SRC_ALPHA));
  EXPECT_EQ(blend.dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_FLOAT_EQ(layer->getSquareColors()[2].a, 128 / 255.0f);

  layer->setOpacity(64);
  layer->setColor(ccColor3B{0, 255, 0});
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(layer->getSquareColors()[i].a, 64 / 255.0f);
    EXPECT_FLOAT_EQ(layer->getSquareColors()[i].g, 1.0f);
    EXPECT_FLOAT_EQ(layer->getSquareColors()[i].r, 0.0f);
  }
  layer->setContentSize(CCExtent(8, 9));
  EXPECT_EQ(v[1].x, 8);
  EXPECT_EQ(v[2].y, 9);
  EXPECT_EQ(v[3].x, 8);
  EXPECT_EQ(v[3].y, 9);
  EXPECT_EQ(v[0].x, 0);

  // The plain factory: transparent black over the whole window.
  CCLayerColor* plain = CCLayerColor::create();
  EXPECT_EQ(plain->getContentSize().width, 64);
  EXPECT_EQ(plain->getOpacity(), 0);
  // initWithColor leaves the cascade switches off.
  EXPECT_FALSE(layer->isCascadeColorEnabled());
}

TEST_F(SceneKitTest, ColourLayerBlendsOverBlack) {
  openView(64, 64, true);
  CCScene* scene = CCScene::create();
  CCLayerColor* layer = CCLayerColor::create(ccColor4B{255, 0, 0, 128}, 32, 64);
  scene->addChild(layer);
  show(scene);
  EXPECT_TRUE(enginetest::rgbNear(*surface, 10, 10, {128, 0, 0}));
  EXPECT_TRUE(enginetest::rgbNear(*surface, 50, 10, {0, 0, 0}));  // outside its 32 points
}

// A colour layer clear at every corner and blended by its alpha changes no pixel, so it issues no
// draw; with any opacity, or with a blend that adds its colour, it draws.
TEST_F(SceneKitTest, ClearColourLayerIssuesNoDraw) {
  openView(64, 64, true);
  CCScene* scene = CCScene::create();
  scene->addChild(CCLayerColor::create(ccColor4B{0, 0, 255, 255}));
  CCLayerColor* veil = CCLayerColor::create(ccColor4B{255, 0, 0, 0});
  scene->addChild(veil);
  show(scene);
  auto drawsOfOneFrame = [this] {
    const uint32_t before = ccDrawCallCount;
    director()->mainLoop();
    return ccDrawCallCount - before;
  };
  EXPECT_EQ(drawsOfOneFrame(), 1u);
  EXPECT_TRUE(enginetest::rgbNear(*surface, 10, 10, {0, 0, 255}));

  veil->setOpacity(128);
  EXPECT_EQ(drawsOfOneFrame(), 2u);
  EXPECT_TRUE(enginetest::rgbNear(*surface, 10, 10, {128, 0, 127}));

  veil->setOpacity(0);
  veil->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
  EXPECT_EQ(drawsOfOneFrame(), 2u);
  EXPECT_TRUE(enginetest::rgbNear(*surface, 10, 10, {255, 0, 255}));
}
