// The fade transition on the offscreen surface: a 1 s fade from a red scene to a blue one through
// white, stepped at 1/60 s; the scene-change notification, touches dropped while it runs, the
// scenes' state at the end.
#include <gtest/gtest.h>

#include "SceneKitFixture.h"

using namespace canvas;
using enginetest::calls;
using enginetest::rgbNear;
using enginetest::SceneKitTest;

using Calls = std::vector<std::string>;

namespace {

class SceneChangeCounter : public CCObject {
 public:
  void changed(CCObject*) { ++count; }
  int count = 0;
};

// A targeted layer that records the touches it claims.
class TouchLayer : public CCLayer {
 public:
  static TouchLayer* create(const std::string& name) {
    TouchLayer* layer = new TouchLayer(name);
    layer->init();
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
  }
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    calls().push_back(name_ + ".began");
    return true;
  }

 private:
  explicit TouchLayer(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

CCScene* colouredScene(const ccColor4B& colour, const std::string& name) {
  CCScene* scene = CCScene::create();
  scene->addChild(CCLayerColor::create(colour));
  scene->addChild(TouchLayer::create(name));
  return scene;
}

struct TransitionTest : SceneKitTest {
  void SetUp() override {
    openView(32, 32, true);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &counter, callfuncO_selector(SceneChangeCounter::changed), "QFCOLLECT_SCENE_CHANGE", nullptr);
  }
  void TearDown() override {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(&counter, "QFCOLLECT_SCENE_CHANGE");
  }
  SceneChangeCounter counter;
};

}  // namespace

TEST_F(TransitionTest, FadeFromRedToBlueThroughWhite) {
  CCScene* red = colouredScene(ccColor4B{255, 0, 0, 255}, "red");
  CCScene* blue = colouredScene(ccColor4B{0, 0, 255, 255}, "blue");
  red->retain();
  blue->retain();
  director()->runWithScene(red);
  ASSERT_TRUE(rgbNear(*surface, 16, 16, {255, 0, 0}));
  EXPECT_EQ(counter.count, 1);

  counter.count = 0;
  CCTransitionFade* fade = CCTransitionFade::create(1.0f, blue, ccColor3B{255, 255, 255});
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getColor().a, 0);
  director()->replaceScene(fade);

  bool sawWhite = false;
  bool sawRedTint = false;
  bool sawBlueTint = false;
  int frames = 0;
  while (director()->getRunningScene() != blue && frames < 120) {
    refresh();
    ++frames;
    if (director()->getRunningScene() == fade) {
      calls().clear();
      began(frames % 5, 16, 16);  // every touch during the fade is dropped
      ended(frames % 5, 16, 16);
      EXPECT_TRUE(calls().empty()) << "frame " << frames;
    }
    testsupport::Rgba p = testsupport::readPixel(*surface, 16, 16);
    if (p[0] >= 254 && p[1] >= 254 && p[2] >= 254) sawWhite = true;
    if (p[0] == 255 && p[1] > 20 && p[1] < 235 && p[2] == p[1]) sawRedTint = true;
    if (p[2] == 255 && p[0] > 20 && p[0] < 235 && p[1] == p[0]) sawBlueTint = true;
  }
  EXPECT_EQ(director()->getRunningScene(), blue);
  EXPECT_NEAR(frames, 62, 2);  // 60 steps of fading, the switch, and the replacement
  EXPECT_TRUE(sawRedTint);
  EXPECT_TRUE(sawWhite);
  EXPECT_TRUE(sawBlueTint);
  EXPECT_EQ(counter.count, 2);  // the transition's entry and the blue scene's

  refresh(2);
  EXPECT_TRUE(rgbNear(*surface, 16, 16, {0, 0, 255}));
  EXPECT_EQ(counter.count, 2);  // none when the blue scene takes over
  EXPECT_TRUE(blue->isVisible());
  EXPECT_EQ(blue->getPosition().x, 0);
  EXPECT_EQ(blue->getScale(), 1.0f);
  EXPECT_TRUE(red->isVisible());  // made visible again once replaced
  EXPECT_FALSE(red->isRunning());
  EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());

  calls().clear();
  began(0, 16, 16);
  EXPECT_EQ(calls(), (Calls{"blue.began"}));
  ended(0, 16, 16);
  red->release();
  blue->release();
}

TEST_F(TransitionTest, MidpointSwapsVisibilityAndTheVeilGoesAtTheEnd) {
  CCScene* a = CCScene::create();
  CCScene* b = CCScene::create();
  a->retain();  // the frames below drain the autorelease pool
  b->retain();
  director()->runWithScene(a);
  CCTransitionFade* fade = CCTransitionFade::create(1.0f, b, ccColor3B{0, 0, 0});
  fade->retain();
  director()->replaceScene(fade);
  refresh();  // the transition enters; its first step only arms the timing
  EXPECT_FALSE(b->isVisible());
  EXPECT_TRUE(a->isVisible());
  CCNode* veil = fade->getChildByTag(kSceneFade);
  ASSERT_NE(veil, nullptr);
  EXPECT_EQ(veil->getZOrder(), 2);
  refresh(31);  // past half a second
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(a->isVisible());
  refresh(40);
  EXPECT_EQ(director()->getRunningScene(), b);
  EXPECT_EQ(fade->getChildByTag(kSceneFade), nullptr);
  fade->release();
  a->release();
  b->release();
}

TEST_F(TransitionTest, FadeWithoutARunningSceneUsesAnEmptyOutgoingScene) {
  CCScene* b = CCScene::create();
  CCTransitionFade* fade = CCTransitionFade::create(0.5f, b, ccColor3B{0, 0, 0});
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(fade->getOutScene(), nullptr);
  EXPECT_NE(fade->getOutScene(), b);
  EXPECT_EQ(fade->getInScene(), b);
  EXPECT_EQ(fade->getContentSize().width, 32);
}
