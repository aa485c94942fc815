// The node tree: defaults, draw order, transforms, colour and opacity cascades, life cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "DirectorFixture.h"

using namespace canvas;
using enginetest::calls;

using Calls = std::vector<std::string>;

namespace {

// Records its draws, and exposes the dirty flag.
class Named : public CCNodeRGBA {
 public:
  // Built with new, then init, then autorelease; a test that keeps one past the pool drain must
  // retain it.
  static Named* create(const std::string& name) {
    Named* node = new Named(name);
    node->init();
    node->autorelease();
    return node;
  }
  // Drawing records the name, so a visit reveals the draw order.
  void draw() override { calls().push_back(name_); }
  bool transformIsDirty() const { return transformDirty_; }
  void tick(float) { calls().push_back(name_ + ".tick"); }

 private:
  explicit Named(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

struct NodeTest : enginetest::DirectorTest {
  // Clears the record, walks the tree once and returns the names in draw order.
  Calls visit(CCNode* root) {
    calls().clear();
    root->visit();
    return calls();
  }
};

// Applies m to `in` and checks both coordinates within 1e-4, printing the input point on failure.
void expectMaps(const CCAffineMatrix& m, CCPoint in, CCPoint out) {
  CCPoint got = ccAffineMatrixApplyToPoint(in, m);
  EXPECT_NEAR(got.x, out.x, 1e-4) << "(" << in.x << ", " << in.y << ")";
  EXPECT_NEAR(got.y, out.y, 1e-4) << "(" << in.x << ", " << in.y << ")";
}

}  // namespace

TEST_F(NodeTest, NewNodeDefaults) {
  CCNode* node = CCNode::create();
  EXPECT_EQ(node->getTag(), -1);
  EXPECT_EQ(node->getZOrder(), 0);
  EXPECT_EQ(node->getScale(), 1.0f);
  EXPECT_TRUE(node->isVisible());
  EXPECT_FALSE(node->isRunning());
  EXPECT_TRUE(node->getAnchorPoint().equals(CCPointZero));
  EXPECT_EQ(node->getChildren(), nullptr);
  EXPECT_EQ(node->getChildrenCount(), 0u);
  EXPECT_EQ(node->getChildByTag(-1), nullptr);
  EXPECT_EQ(node->getScheduler(), director()->getScheduler());
}

TEST_F(NodeTest, DrawOrderByZThenArrivalAcrossFrames) {
  Named* root = Named::create("root");
  Named* a = Named::create("a");
  Named* b = Named::create("b");
  Named* c = Named::create("c");
  root->addChild(a);
  root->addChild(b);
  root->addChild(c);
  // Z −1 draws before the parent's own draw; children with z 0 or more draw after it.
  root->addChild(Named::create("back"), -1);
  EXPECT_EQ(visit(root), (Calls{"back", "root", "a", "b", "c"}));
  EXPECT_EQ(visit(root), (Calls{"back", "root", "a", "b", "c"}));  // equal z keeps its order
  // Reordering to the same z 0 still moves a behind b and c, so it counts as a fresh arrival.
  root->reorderChild(a, 0);
  EXPECT_EQ(visit(root), (Calls{"back", "root", "b", "c", "a"}));
  // Z −2 puts b ahead of back at −1 and of the parent itself.
  b->setZOrder(-2);
  EXPECT_EQ(visit(root), (Calls{"b", "back", "root", "c", "a"}));
  // Repeated visits leave the order unchanged.
  for (int i = 0; i < 5; ++i) visit(root);
  EXPECT_EQ(visit(root), (Calls{"b", "back", "root", "c", "a"}));
}

TEST_F(NodeTest, InvisibleNodeSkipsItsSubtreeAndKeepsItsArrival) {
  Named* root = Named::create("root");
  Named* hidden = Named::create("hidden");
  hidden->addChild(Named::create("inner"));
  root->addChild(hidden);
  unsigned int arrival = hidden->getOrderOfArrival();
  hidden->setVisible(false);
  EXPECT_EQ(visit(root), (Calls{"root"}));
  EXPECT_EQ(hidden->getOrderOfArrival(), arrival);
  hidden->setVisible(true);
  EXPECT_EQ(visit(root), (Calls{"root", "hidden", "inner"}));
  // After a visit with the node visible, its order of arrival reads 0.
  EXPECT_EQ(hidden->getOrderOfArrival(), 0u);
}

TEST_F(NodeTest, AnchorTransformsAndRotationAxes) {
  Named* node = Named::create("n");
  node->nodeToParentMatrix();
  EXPECT_FALSE(node->transformIsDirty());
  node->setAnchorPoint(CCPoint(1e-8f, 0));  // equal within 2^-23
  EXPECT_FALSE(node->transformIsDirty());

  node->setContentSize(CCExtent(100, 50));
  // Anchor (0.5, 0.5) on 100 × 50 is (50, 25) in points, so tx = 200 − 50 = 150 and ty = 100 − 25
  // = 75.
  node->setAnchorPoint(CCPoint(0.5f, 0.5f));
  node->setPosition(200, 100);
  EXPECT_TRUE(node->getAnchorPointInPoints().equals(CCPoint(50, 25)));
  CCAffineMatrix m = node->nodeToParentMatrix();
  EXPECT_FLOAT_EQ(m.tx, 150);
  EXPECT_FLOAT_EQ(m.ty, 75);
  CCRectangle box = node->boundingBox();
  EXPECT_TRUE(box.equals(CCRectangle(150, 75, 100, 50)));

  node->setIgnoreAnchorPointForPosition(true);
  // When the anchor is ignored for position, the translation is the position itself, 200.
  EXPECT_FLOAT_EQ(node->nodeToParentMatrix().tx, 200);

  Named* turned = Named::create("t");
  // setRotation sets both axes to 30; setRotationX then changes only X to 10, and getRotation
  // reads X.
  turned->setRotation(30);
  turned->setRotationX(10);
  EXPECT_EQ(turned->getRotation(), 10);
  EXPECT_EQ(turned->getRotationY(), 30);
  // The x axis turns by rotation Y (30), the y axis by rotation X (10), clockwise.
  const float d = 3.14159265f / 180;
  expectMaps(turned->nodeToParentMatrix(), CCPoint(1, 0), CCPoint(std::cos(30 * d), -std::sin(30 * d)));
  expectMaps(turned->nodeToParentMatrix(), CCPoint(0, 1), CCPoint(std::sin(10 * d), std::cos(10 * d)));

  Named* skewed = Named::create("s");
  // A 45° x skew maps (0, 1) to (tan 45°, 1) = (1, 1) and leaves the x axis alone.
  skewed->setSkewX(45);
  expectMaps(skewed->nodeToParentMatrix(), CCPoint(0, 1), CCPoint(1, 1));
  expectMaps(skewed->nodeToParentMatrix(), CCPoint(1, 0), CCPoint(1, 0));
}

TEST_F(NodeTest, WorldConversionsWalkTheAncestors) {
  Named* root = Named::create("root");
  Named* child = Named::create("child");
  root->setPosition(10, 20);
  root->setScale(2);
  child->setPosition(5, 5);
  root->addChild(child);
  // Traced: (1, 1) plus the child's position (5, 5) is (6, 6); root scale 2 gives (12, 12), plus
  // (10, 20) gives (22, 32).
  expectMaps(child->nodeToWorldMatrix(), CCPoint(1, 1), CCPoint(22, 32));
  CCPoint back = child->convertToNodeSpace(CCPoint(22, 32));
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 1, 1e-4);
  // The child's origin: (5, 5) × 2 + (10, 20) = (20, 30).
  CCPoint world = child->convertToWorldSpace(CCPoint(0, 0));
  EXPECT_NEAR(world.x, 20, 1e-4);
  EXPECT_NEAR(world.y, 30, 1e-4);
}

TEST_F(NodeTest, ColourAndOpacityCascade) {
  Named* parent = Named::create("p");
  Named* child = Named::create("c");
  Named* grandchild = Named::create("g");
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setCascadeColorEnabled(true);
  parent->setCascadeOpacityEnabled(true);

  parent->setColor(ccColor3B{255, 128, 0});
  // The displayed colour is the parent's colour times the child's own white over 255; the child's
  // own colour stays white.
  EXPECT_EQ(child->getDisplayedColor(), (ccColor3B{255, 128, 0}));
  EXPECT_EQ(child->getColor(), (ccColor3B{255, 255, 255}));
  // The child does not cascade: the change stops there.
  EXPECT_EQ(grandchild->getDisplayedColor(), (ccColor3B{255, 255, 255}));

  struct Case {
    uint8_t childReal, parent, displayed;
  } cases[] = {{255, 128, 128}, {100, 128, 50}, {0, 255, 0}, {255, 255, 255}};
  for (const Case& c : cases) {
    child->setOpacity(c.childReal);
    parent->setOpacity(c.parent);
    EXPECT_EQ(child->getDisplayedOpacity(), c.displayed) << int(c.childReal) << " under " << int(c.parent);
    EXPECT_EQ(child->getOpacity(), c.childReal);
  }
  // A child's own setOpacity pulls from a cascading parent.
  child->setCascadeOpacityEnabled(true);
  parent->setOpacity(128);
  child->setOpacity(100);
  // 100·128/255 → 50, and now that the child cascades, the grandchild's 255 becomes 255·50/255 =
  // 50.
  EXPECT_EQ(child->getDisplayedOpacity(), 50);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 50);
}

TEST_F(NodeTest, LifeCycleCarriesRunningStateAndPausesTimers) {
  CCScene* scene = CCScene::create();
  director()->runWithScene(scene);
  Named* node = Named::create("n");
  // The test's own retain keeps the node alive across removals from the scene.
  node->retain();
  node->schedule(schedule_selector(Named::tick));  // not running: created paused
  calls().clear();
  director()->mainLoop();
  director()->mainLoop();
  EXPECT_TRUE(calls().empty());

  scene->addChild(node);
  EXPECT_TRUE(node->isRunning());
  director()->mainLoop();
  director()->mainLoop();
  EXPECT_EQ(calls(), (Calls{"n", "n.tick", "n"}));  // draw, then the armed timer fires

  // Removed without cleanup: paused, kept; added again, it goes on.
  scene->removeChild(node, false);
  EXPECT_FALSE(node->isRunning());
  calls().clear();
  director()->mainLoop();
  EXPECT_TRUE(calls().empty());
  scene->addChild(node);
  director()->mainLoop();
  EXPECT_EQ(calls(), (Calls{"n.tick", "n"}));

  // Removed with cleanup: the timer is gone and the scheduler lets go of the node.
  scene->removeChild(node, true);
  // After removal with cleanup only the test's retain remains: neither the parent nor the
  // scheduler holds the node.
  EXPECT_EQ(node->retainCount(), 1u);
  node->release();

  Named* tagged = Named::create("t");
  // Added with z order 3 and tag 42.
  scene->addChild(tagged, 3, 42);
  EXPECT_EQ(scene->getChildByTag(42), tagged);
  scene->removeChildByTag(7);  // no such tag: nothing happens
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  scene->removeChildByTag(42);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  scene->removeAllChildren();
}

TEST_F(NodeTest, SceneEntryPostsTheSceneChangeNotification) {
  struct Listener : CCObject {
    void heard(CCObject*) { ++count; }
    int count = 0;
  } listener;
  // The listener is a stack object, so it is removed from the centre before the test ends.
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      &listener, callfuncO_selector(Listener::heard), "QFCOLLECT_SCENE_CHANGE", nullptr);
  // runWithScene posts at once.
  director()->runWithScene(CCScene::create());
  EXPECT_EQ(listener.count, 1);
  // replaceScene posts only when the next frame switches scenes, which is why mainLoop runs before
  // the count is checked.
  director()->replaceScene(CCScene::create());
  director()->mainLoop();
  EXPECT_EQ(listener.count, 2);
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&listener);
}
